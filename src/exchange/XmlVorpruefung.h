// The pre-pass of the XML import over the file's raw bytes, before the
// stream reader sees them: what would make the reader slow or large is
// refused here by name and line. The bytes must be UTF-8 (the export writes
// nothing else) without a document type; no element may nest deeper than
// MaxTiefe levels or carry more than MaxAttribute attributes (the
// stream reader compares each attribute with every earlier one), and the
// file may hold no more elements than its size can honestly hold.
#pragma once

#include <QByteArrayView>
#include <QString>

class XmlVorpruefung
{
public:
    static constexpr int MaxTiefe = 64;
    static constexpr int MaxAttribute = 64;
    // No element the export writes is shorter than this many bytes; a
    // small file may hold a few thousand short elements all the same.
    static constexpr qint64 BytesJeElement = 8;
    static constexpr qint64 ElementeFrei = 4096;

    // The size of the whole file bounds its elements.
    explicit XmlVorpruefung(qint64 dateiGroesse);

    // Reads the next bytes of the file; false once it is refused (Grund()).
    bool Lies(QByteArrayView bytes);
    // After the last bytes: false for a cut UTF-8 sequence.
    bool Ende();
    // The message of the refusal, empty while none.
    const QString &Grund() const { return m_grund; }

    // The message of a file larger than the import reads.
    static QString ResZuGross(qint64 maxBytes);

private:
    enum class Zustand { Text, Auf, StartTag, EndTag, Ausruf, Kommentar, Cdata, Anweisung };

    bool Utf8(uchar b);
    bool Markup(uchar b);
    bool Starttag();
    bool Verweigere(int regel, qint64 zeile);

    qint64 m_maxElemente;
    qint64 m_elemente = 0;
    qint64 m_zeile = 1;
    qint64 m_tagZeile = 1; // the line where the open tag began
    int m_tiefe = 0;
    int m_attribute = 0;
    Zustand m_zustand = Zustand::Text;
    uchar m_anfuehrung = 0; // the quote of an open attribute value
    uchar m_vorher = 0;     // the byte before, inside a tag
    int m_gleiche = 0;      // '-' or ']' in a row, before a comment's or section's end
    QByteArray m_ausruf;    // the bytes after "<!" until they say what follows
    // UTF-8: continuation bytes still due, and the range of the next one.
    int m_folge = 0;
    uchar m_von = 0x80, m_bis = 0xBF;
    QString m_grund;
};
