// The bytes of the XML export as they are written: a buffer of about a
// megabyte handed to the file in one write, element texts escaped and hex
// coded straight from the database's UTF-8 into it. Texts of plain ASCII,
// the usual case, cost one scan; anything the fast path cannot decode
// (invalid UTF-8) takes the general QString path, so the bytes are the same
// either way.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <string>

class TextAusgabe;

class XmlAusgabe
{
public:
    explicit XmlAusgabe(TextAusgabe &datei);

    // Bytes as they are (tags made once, line ends).
    void Roh(QByteArrayView bytes) { m_puffer.append(bytes.data(), size_t(bytes.size())); }
    void Roh(char c) { m_puffer.push_back(c); }
    // The text as element content: "&", "<", ">", tab, CR, LF and every
    // character above 127 as numeric references, other control characters,
    // lone surrogates and U+FFFE, U+FFFF dropped.
    void Text(QByteArrayView utf8) { Text(m_puffer, utf8); }
    void Text(QStringView text) { Text(m_puffer, text); }
    static void Text(std::string &aus, QByteArrayView utf8);
    static void Text(std::string &aus, QStringView text);
    // Each character as two hex digits of its code, or "00" and six digits
    // for a code above 255; NUL is left out.
    void Hex(QByteArrayView utf8) { Hex(m_puffer, utf8); }
    void Hex(QStringView text) { Hex(m_puffer, text); }
    static void Hex(std::string &aus, QByteArrayView utf8);
    static void Hex(std::string &aus, QStringView text);
    void Zahl(qint64 zahl);

    // Where the buffer ends now, and back to there (an element whose value
    // turned out empty is taken back).
    qsizetype Stand() const { return qsizetype(m_puffer.size()); }
    void ZurueckAuf(qsizetype stand) { m_puffer.resize(size_t(stand)); }

    // Hands the buffer to the file once it holds a megabyte; Leere() hands
    // over whatever it holds.
    void Weiter();
    void Leere();

private:
    TextAusgabe &m_datei;
    // A standard string: its appends are inlined, where QByteArray's are
    // calls into the library, and the export makes tens of millions.
    std::string m_puffer;
};
