// The pre-pass of the XML import over the file's raw bytes, before the
// stream reader sees them: what would make the reader slow or large is
// refused here by name and line. The bytes must be UTF-8 (the export writes
// nothing else) without a document type; no element may nest deeper than
// MaxTiefe levels or carry more than MaxAttribute attributes (the
// stream reader compares each attribute with every earlier one), the
// bytes may hold no more elements than their size can honestly hold, and
// one model element no more than an honest model (the stream reader builds
// each model element whole). The bytes are those of the copy the reader
// reads (XmlKopie), so every bound counts them, not the file's. Lines end
// at LF, CR or CRLF.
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

    // What one model element (an element at the depth of the root's
    // children's children, where the export writes its rows) may hold.
    // An honest model is the row element, its 70 fields and the styled note
    // (72 elements) and its five blocks: an entry of the history takes 7
    // elements with its spare-parts block and 8 more per spare part, of the
    // functions and the trains 6, of the life cycle 10, of the documents 9.
    // With 500 entries in every block and 2,000 spare parts, far more than
    // a collector keeps for one model, that is about 35,000 elements.
    static constexpr int ModellTiefe = 3;
    static constexpr qint64 MaxModellElemente = 50000;
    // Its bytes, markup included, and so its text. Every note and entry
    // text is written twice, hex coded (2 bytes a character, 8 above
    // U+00FF) and as hex-coded RTF (1 to 8 RTF characters a character): a
    // Latin text takes about 5 bytes a character. A note of 200,000
    // characters (some 80 printed pages), 1,000 entry texts at the editors'
    // full 2,000 characters and the markup of 50,000 elements come to about
    // 14 MB. Pictures are files of their own. Text between two model
    // elements (layout in an honest file) has the same bound.
    static constexpr qint64 MaxModellText = 16LL * 1024 * 1024;
    // The most bytes read: the export of a collection of a few hundred
    // thousand models comes back.
    static constexpr qint64 MaxGroesse = 1024LL * 1024 * 1024;

    // maxText bounds the bytes of one model element, maxGroesse all bytes.
    explicit XmlVorpruefung(qint64 maxText = MaxModellText, qint64 maxGroesse = MaxGroesse);

    // The size of the bytes to come, when it is known before them: their
    // elements are bounded by it from the first on. Without it the bound
    // grows with the bytes read.
    void SetzeGroesse(qint64 bytes) { m_groesse = bytes; }
    // The size of the file the bytes are a copy of: when it is within the
    // bound and the copy is not, the message says that the copy (the file
    // converted to UTF-8) would pass it.
    void SetzeDateiGroesse(qint64 bytes) { m_dateiGroesse = bytes; }

    // Reads the next bytes of the file; false once it is refused (Grund()).
    bool Lies(QByteArrayView bytes);
    // After the last bytes: false for a cut UTF-8 sequence.
    bool Ende();
    // The message of the refusal, empty while none.
    const QString &Grund() const { return m_grund; }

    // Refusals of the bytes before they reach the pre-pass (XmlKopie): a
    // declared encoding the import does not read, with the line that names
    // it; bytes that are not valid in their encoding, at the line reached.
    bool FremdeKodierung(const QString &name, qint64 zeile);
    bool Ungueltig(const QString &kodierung);

    // The message of a file larger than the import reads, and of one that
    // would be as UTF-8.
    static QString ResZuGross(qint64 maxBytes);
    static QString ResUmgewandeltZuGross(qint64 maxBytes);

private:
    enum class Zustand { Text, Auf, StartTag, EndTag, Ausruf, Kommentar, Cdata, Anweisung };

    bool Utf8(uchar b);
    // stand: the byte's offset in the file.
    bool Markup(uchar b, qint64 stand);
    bool Starttag(qint64 stand);
    bool Endtag(qint64 stand);
    // Ends the stretch of bytes that ran up to stand: a model element, or
    // what lies between two.
    bool Abschnitt(qint64 stand);
    bool Verweigere(int regel, qint64 zeile, const QString &name = {});

    qint64 m_maxText;
    qint64 m_maxGroesse;
    qint64 m_groesse = 0;
    qint64 m_dateiGroesse = -1; // unknown
    qint64 m_elemente = 0;
    qint64 m_gelesen = 0; // bytes before those in hand
    qint64 m_zeile = 1;
    qint64 m_tagZeile = 1; // the line where the open tag began
    bool m_cr = false;     // the byte before was a CR
    // The stretch in hand: where it began, its line, the elements of the
    // model element it is (0 between two).
    qint64 m_abschnitt = 0;
    qint64 m_abschnittZeile = 1;
    qint64 m_modellElemente = 0;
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
