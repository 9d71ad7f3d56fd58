// The unpacked help: "Help.vv" (a zip of the help folder) unpacked into a
// private temporary folder, its contents ("uhtoc.xml") and index
// ("uhindex.xml"), the search over names, keys, descriptions and page texts,
// and the meaning of a link in it. The folder is removed with the object.
#pragma once

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

class HilfeOrdner
{
public:
    struct Seite {
        QString name;
        QString source; // empty for a chapter
        QString key;
        QString desc;
        QList<Seite> kinder; // a chapter's chapters and pages
        bool kapitel = false;
    };
    struct Thema {
        QString name;
        QString source;
    };
    enum class Ziel { Nichts, Extern, Seite };
    struct Verweis {
        Ziel ziel = Ziel::Nichts;
        QUrl url;      // an outside link (http, https, mailto)
        QString datei; // a page inside the help folder
    };

    // Unpacks the package; nothing when it cannot be read or a part would
    // land outside the folder.
    static std::unique_ptr<HilfeOrdner> Entpacke(const QString &paket);

    QString Pfad() const { return m_ordner.path(); }
    // Reads contents and index; false when either is missing or not valid.
    bool LeseVerzeichnisse();
    const QList<Seite> &Inhalt() const { return m_inhalt; }
    const QList<Thema> &Index() const { return m_index; }
    // The pages whose name, key, description or text holds the text, ignoring case.
    QList<Thema> Suche(const QString &text) const;
    // What a source value or a link of a page leads to.
    Verweis Aufloesen(const QString &source) const;

private:
    explicit HilfeOrdner(const QString &vorlage);

    QTemporaryDir m_ordner;
    QList<Seite> m_inhalt;
    QList<Thema> m_index;
};
