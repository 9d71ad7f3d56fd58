// An INI file read and changed in memory, line by line: a value reads as it
// was written, by hand or by Qt's INI writer (quoted and escaped), and a
// change touches the one line it changes, so comments, other groups and
// lines of other programs stay as they are.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

class IniDokument
{
public:
    // A byte order mark at the start is read past and kept.
    explicit IniDokument(const QByteArray &inhalt = {});

    // The first line that is neither blank, a comment (";" or "#"), a
    // [group] nor key=value: its number (from 1), 0 when every line reads.
    int unlesbareZeile() const { return m_unlesbar; }
    QString zeilenText(int nummer) const;

    // The value of the key in the group (its last line, as Qt reads a key
    // written twice); nothing when it is not set.
    std::optional<QString> wert(const QString &gruppe, const QString &key) const;
    // Sets the value, written as Qt writes it, in place of the key's line or
    // at the end of the group; false when it already had that value and
    // nothing changed.
    bool setze(const QString &gruppe, const QString &key, const QString &wert);

    QByteArray text() const;

    // Every key ("group/key") with its value, as wert reads it.
    QHash<QString, std::optional<QString>> alleWerte() const;

    // A value's text after "=" as Qt's INI writer writes it, and back.
    static QByteArray Verpackt(const QString &wert);
    static std::optional<QString> Entpackt(const QByteArray &text);

private:
    enum class Art { Leer, Gruppe, Wert, Unlesbar };
    struct Zeile {
        QByteArray text; // without its end of line; a continued value's lines with theirs
        QByteArray ende; // "\n", "\r\n", "\r" or nothing for the last line
        Art art = Art::Leer;
        QString name; // the group, or the key with its group ("group/key")
        QString gruppe; // the group a key belongs to
        int nummer = 0; // its (first) line in the file read, from 1
    };
    static Zeile NimmZeile(QByteArrayView &rest);
    int letzteZeile(const QString &gruppe, const QString &key) const;
    int gruppenEnde(const QString &gruppe) const;
    QByteArray zeilenEnde() const;
    void fuegeGruppeVorLetzterEin(const QString &gruppe, Zeile neu);
    static QByteArray KopfText(const QString &gruppe);

    QByteArray m_bom;
    QList<Zeile> m_zeilen;
    int m_unlesbar = 0;
};
