// The copy of an XML file the import reads: the file's bytes as UTF-8,
// judged by the pre-pass (XmlVorpruefung) as they are written. The stream
// reader obeys the file's encoding, so what it would decode otherwise is
// transcoded here: text after a byte-order mark (UTF-8, UTF-16, UTF-32) or
// a first "<" in UTF-16 or UTF-32, else in the encoding the declaration
// names; the copy then declares UTF-8. A declared name the converter does
// not know is refused by name, and the reader never decodes a byte the
// pre-pass has not judged. The pre-pass's bounds count the copy's bytes.
#pragma once

#include "exchange/XmlVorpruefung.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringDecoder>

#include <optional>

class QIODevice;

class XmlKopie
{
public:
    // Writes the copy to ziel; dateiGroesse is the file's size, maxText
    // and maxGroesse bound the copy as the pre-pass's.
    XmlKopie(QIODevice &ziel, qint64 dateiGroesse, qint64 maxText = XmlVorpruefung::MaxModellText,
             qint64 maxGroesse = XmlVorpruefung::MaxGroesse);
    // The decoder's state must stay where it was made.
    Q_DISABLE_COPY_MOVE(XmlKopie)

    // Copies the next bytes of the file; false once the file is refused or
    // the copy cannot be written (Grund()).
    bool Lies(QByteArrayView bytes);
    // After the last bytes.
    bool Ende();
    QString Grund() const;

private:
    // Reads the file's start: its encoding and its declaration. False while
    // more bytes are needed (and ende is false) or when refused.
    bool Entscheide(bool ende);
    // The declaration at the start of text, if any: the encodings it names
    // (the last in name) to be replaced by UTF-8, and its length; false as
    // Entscheide.
    bool Deklaration(const QString &text, qsizetype marke, bool ende, QByteArray &name, qsizetype &laenge);
    // The decoder of the encoding named by a declaration read as ASCII
    // (dekl, its bytes), if the bytes are to be transcoded.
    void Waehle(const QByteArray &name, QByteArrayView dekl);
    // The bytes after the start, transcoded when the file is not UTF-8.
    bool Schreibe(QByteArrayView bytes);
    // Decoded text to the pre-pass and the copy.
    bool SchreibeText(QString text);
    // UTF-8 bytes to the pre-pass and the copy.
    bool Weiter(QByteArrayView utf8);

    QIODevice &m_ziel;
    XmlVorpruefung m_vor;
    qint64 m_dateiGroesse;
    QByteArray m_kopf; // the file's first bytes while its start is read
    bool m_entschieden = false;
    bool m_nurAscii = false;                  // US-ASCII: UTF-8 without a byte above 127
    std::optional<QStringDecoder> m_dekoder; // none while the bytes are UTF-8
    QString m_kodierung;                      // its name in messages
    qint64 m_bytes = 0;                       // bytes decoded
    int m_einheit = 1;                        // bytes of a code unit
    QString m_hoch; // a high surrogate that ended the text decoded, until the next text shows its pair
    // The encoding values of the declaration, replaced by "UTF-8" in the
    // first text written: position and length in the decoded text (in
    // bytes when the file is UTF-8).
    QList<std::pair<qsizetype, qsizetype>> m_ersetzen;
    QString m_grund;
};
