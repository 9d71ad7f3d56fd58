// The copy of an XML file the import reads: the file's bytes as UTF-8,
// judged by the pre-pass (XmlVorpruefung) as they are written. The stream
// reader obeys the file's encoding declaration, so what it would decode
// otherwise is transcoded here: a byte-order mark (UTF-8, UTF-16, UTF-32),
// or a declaration naming ISO-8859-1 or Windows-1252; the copy then
// declares UTF-8. Any other declared encoding is refused by name, and the
// reader never decodes a byte the pre-pass has not judged.
#pragma once

#include "exchange/XmlVorpruefung.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <optional>

class QIODevice;

class XmlKopie
{
public:
    // Writes the copy to ziel; dateiGroesse and maxText as the pre-pass's.
    XmlKopie(QIODevice &ziel, qint64 dateiGroesse, qint64 maxText = XmlVorpruefung::MaxModellText);

    // Copies the next bytes of the file; false once the file is refused or
    // the copy cannot be written (Grund()).
    bool Lies(QByteArrayView bytes);
    // After the last bytes.
    bool Ende();
    QString Grund() const;

private:
    enum class Art { Utf8, Breit, Latin1, Cp1252 };
    static std::optional<Art> ArtVon(QStringView name);

    // Reads the file's start: its encoding and its declaration. False while
    // more bytes are needed (and ende is false) or when refused.
    bool Entscheide(bool ende);
    // The declaration at the start of text, if any: the encodings it names
    // (the last in art) to be replaced by UTF-8; false as Entscheide.
    bool Deklaration(const QString &text, qsizetype marke, bool ende, std::optional<Art> &art);
    // The bytes after the start, transcoded when the file is not UTF-8.
    bool Schreibe(QByteArrayView bytes);
    // UTF-8 bytes to the pre-pass and the copy.
    bool Weiter(QByteArrayView utf8);

    QIODevice &m_ziel;
    XmlVorpruefung m_vor;
    QByteArray m_kopf;       // the file's first bytes while its start is read
    bool m_entschieden = false;
    QStringDecoder m_dekoder; // invalid while the bytes are UTF-8
    QStringEncoder m_kodierer{QStringConverter::Utf8};
    QString m_kodierung;      // its name in messages
    qint64 m_bytes = 0;       // bytes decoded
    int m_einheit = 1;        // bytes of a code unit
    // The encoding values of the declaration, replaced by "UTF-8" in the
    // first text written: position and length in the decoded text (in
    // bytes when the file is UTF-8).
    QList<std::pair<qsizetype, qsizetype>> m_ersetzen;
    QString m_grund;
};
