// The XML import over the file the XML export writes, read as a stream one
// model element at a time: the file is copied once as UTF-8 (XmlKopie), so
// both passes read what was judged and tested; the test pass lists every fault with the model element's
// position, and the import pass writes the tested file (never the file as
// changed since) as new models with their dependent rows, one transaction
// with a savepoint per model element.
#pragma once

#include "exchange/TabellenImport.h"
#include "exchange/XmlVorpruefung.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

class Arbeitsanzeige;
class ImportNachschlagen;
class QIODevice;
class QTemporaryFile;

struct XmlFehler {
    int zeile = 0; // the model element's position in its list, from 1
    QString feld;  // the element's name as written, or a block's title
    QString text;
    bool operator==(const XmlFehler &) const = default;
};

class XmlImport
{
public:
    // The largest file read, the deepest nesting and the most text of one
    // model element (XmlVorpruefung::MaxModellText). Memory follows the
    // largest model, not the file: the export of a collection of a few
    // hundred thousand models must come back.
    static constexpr qint64 MaxDateiGroesse = 1024LL * 1024 * 1024;
    static constexpr int MaxTiefe = XmlVorpruefung::MaxTiefe;
    static constexpr qint64 MaxText = XmlVorpruefung::MaxModellText;
    // The fault rows a test pass keeps; the rest are only counted.
    static constexpr qsizetype MaxFehler = 1000;

    XmlImport();
    ~XmlImport();

    // Reads the file through once; false with the reason when it cannot be
    // read, is larger than MaxDateiGroesse, is refused by the copy and its
    // pre-pass (XmlKopie), is not well-formed or holds a model element of
    // more text than maxText.
    // Relative picture names resolve inside the file's folder.
    bool Lade(const QString &pfad, QString &fehler);
    bool LadeDaten(const QByteArray &daten, const QString &basisOrdner, QString &fehler, qint64 maxText = MaxText);

    // Checks every model element of the loaded file: the first MaxFehler
    // faults, the rest counted in WeitereFehler(). Geladen() is false after
    // a pass that could not read the file to its end.
    QList<XmlFehler> Teste(ImportNachschlagen &nachschlagen, bool ergaenzen, Arbeitsanzeige &anzeige);
    qsizetype WeitereFehler() const { return m_weitereFehler; }

    // Writes every model element of the loaded document into the open
    // collection; with ueberschreiben a model equal on the key fields is
    // replaced. An element that fails rolls back alone and is reported.
    ImportBericht Importiere(bool ueberschreiben, Arbeitsanzeige &anzeige);

    QString BasisOrdner() const { return m_basisOrdner; }
    bool Geladen() const { return m_geladen; }

    static QString ResElementFehler(); // "Element ^1 was not imported: ^2"

private:
    // The loaded file from its start: the private copy, or the bytes given.
    std::unique_ptr<QIODevice> Quelle() const;
    // Reads the loaded file through with the stream reader.
    bool Pruefe(QString &fehler);

    std::unique_ptr<QTemporaryFile> m_kopie;
    QByteArray m_daten;
    QString m_basisOrdner;
    qint64 m_maxText = MaxText;
    int m_modelle = 0; // model elements in the file
    qsizetype m_weitereFehler = 0;
    bool m_geladen = false;
};
