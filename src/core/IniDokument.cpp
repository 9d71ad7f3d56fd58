#include "IniDokument.h"

#include <QByteArrayView>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QByteArray Bom("\xEF\xBB\xBF");

bool IstLeerraum(char c)
{
    return c == ' ' || c == '\t';
}

QByteArrayView Getrimmt(QByteArrayView text)
{
    while (!text.isEmpty() && IstLeerraum(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && IstLeerraum(text.back()))
        text.chop(1);
    return text;
}

int HexWert(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

char EinfachesEscape(char c)
{
    static constexpr char codes[][2] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},  {'r', '\r'}, {'t', '\t'},
                                        {'v', '\v'}, {'"', '"'},  {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
    for (const auto &code : codes)
        if (c == code[0])
            return code[1];
    return 0;
}

// The text with Qt's escapes read; nothing when it holds what Qt's writer
// never writes there: an unknown escape, a bare quote, or outside quotes a
// "," or ";" (which Qt's writer always quotes).
std::optional<QString> OhneEscapes(QByteArrayView text, bool inAnfuehrung)
{
    QString ergebnis;
    qsizetype lauf = 0; // start of the plain bytes not yet taken
    const auto nimmLauf = [&](qsizetype bis) { ergebnis += QString::fromUtf8(text.sliced(lauf, bis - lauf)); };
    for (qsizetype i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '"' || (!inAnfuehrung && (c == ',' || c == ';')))
            return std::nullopt;
        if (c != '\\') {
            ++i;
            continue;
        }
        nimmLauf(i);
        if (++i >= text.size())
            return std::nullopt;
        const char e = text[i++];
        if (const char einfach = EinfachesEscape(e)) {
            ergebnis += QLatin1Char(einfach);
        } else if (e == 'x' && i < text.size() && HexWert(text[i]) >= 0) {
            char16_t wert = 0;
            for (; i < text.size() && HexWert(text[i]) >= 0; ++i)
                wert = char16_t(wert * 16 + HexWert(text[i]));
            ergebnis += QChar(wert);
        } else if (e >= '0' && e <= '7') {
            char16_t wert = char16_t(e - '0');
            for (; i < text.size() && text[i] >= '0' && text[i] <= '7'; ++i)
                wert = char16_t(wert * 8 + (text[i] - '0'));
            ergebnis += QChar(wert);
        } else {
            return std::nullopt;
        }
        lauf = i;
    }
    nimmLauf(text.size());
    return ergebnis;
}

// Whether the line goes on on the next: it ends in a "\\" that is not the
// second of an escaped "\\\\".
bool EndetFortgesetzt(QByteArrayView zeile)
{
    qsizetype striche = 0;
    while (striche < zeile.size() && zeile[zeile.size() - 1 - striche] == '\\')
        ++striche;
    return striche % 2 == 1;
}

// Whether the file's last line would take a line put after it as its own:
// it has no end of line and a "\\" continues it, or a continued value took
// the file's last end of line (a "\r" and a "\n" after it read as one).
bool NimmtFolgendeAuf(QByteArrayView zeile, QByteArrayView ende)
{
    return ende.isEmpty() && (EndetFortgesetzt(zeile) || zeile.endsWith('\r') || zeile.endsWith('\n'));
}

// A value continued over several lines as one: each "\\" with the end of
// line after it left out.
QByteArray OhneFortsetzungen(QByteArrayView text)
{
    QByteArray ergebnis;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == '\n' || text[i + 1] == '\r')) {
            i += text[i + 1] == '\r' && i + 2 < text.size() && text[i + 2] == '\n' ? 2 : 1;
            continue;
        }
        ergebnis += text[i];
    }
    return ergebnis;
}

// Qt's marks for what is not a plain string: "@@" a string beginning
// with "@", "@String(...)" one holding a null character, "@Invalid()" no
// value, "@ByteArray(...)" bytes.
std::optional<QString> OhneTypMarke(const QString &text)
{
    if (text.startsWith(u"@@"))
        return text.mid(1);
    if (text == u"@Invalid()")
        return std::nullopt;
    if (text.startsWith(u"@ByteArray(") && text.endsWith(u')'))
        return QString::fromUtf8(text.mid(11, text.size() - 12).toLatin1());
    if (text.startsWith(u"@String(") && text.endsWith(u')'))
        return text.mid(8, text.size() - 9);
    return text;
}

// A key or group as Qt writes it: "/" as "\", other characters than
// letters, digits, "-", "_" and "." as %XX or %UXXXX.
QByteArray VerpackterName(const QString &name)
{
    QByteArray ergebnis;
    for (const QChar zeichen : name) {
        const char16_t c = zeichen.unicode();
        if (c == u'/')
            ergebnis += '\\';
        else if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_'
                 || c == u'-' || c == u'.')
            ergebnis += char(c);
        else if (c <= 0xFF)
            ergebnis += '%' + QByteArray::number(c, 16).toUpper().rightJustified(2, '0');
        else
            ergebnis += "%U" + QByteArray::number(c, 16).toUpper().rightJustified(4, '0');
    }
    return ergebnis;
}

QString EntpackterName(QByteArrayView text)
{
    QString ergebnis;
    for (qsizetype i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '\\') {
            ergebnis += u'/';
            ++i;
            continue;
        }
        const int stellen = c != '%' ? 0 : (i + 1 < text.size() && text[i + 1] == 'U') ? 4 : 2;
        const qsizetype anfang = i + (stellen == 4 ? 2 : 1);
        bool ok = stellen > 0 && anfang + stellen <= text.size();
        const uint code = ok ? text.sliced(anfang, stellen).toUInt(&ok, 16) : 0;
        if (ok) {
            ergebnis += QChar(char16_t(code));
            i = anfang + stellen;
            continue;
        }
        qsizetype j = i + 1;
        while (j < text.size() && text[j] != '%' && text[j] != '\\')
            ++j;
        ergebnis += QString::fromUtf8(text.sliced(i, j - i));
        i = j;
    }
    return ergebnis;
}

// A key as Qt names it: "group/key", a key written "a\b" in a group
// being "group/a/b".
QString Pfad(const QString &gruppe, const QString &key)
{
    return gruppe.isEmpty() ? key : gruppe + u'/' + key;
}

// The value of a key=value line, its continued lines included.
std::optional<QString> WertDerZeile(const QByteArray &text)
{
    return IniDokument::Entpackt(OhneFortsetzungen(QByteArrayView(text).sliced(text.indexOf('=') + 1)));
}

} // namespace

IniDokument::IniDokument(const QByteArray &inhalt)
{
    QByteArrayView rest(inhalt);
    if (rest.startsWith(Bom)) {
        m_bom = Bom;
        rest = rest.sliced(Bom.size());
    }
    QString gruppe;
    int nummer = 0;
    while (!rest.isEmpty()) {
        Zeile zeile = NimmZeile(rest);
        zeile.nummer = ++nummer;
        const QByteArrayView inhaltZeile = Getrimmt(zeile.text);
        const qsizetype gleich = zeile.text.indexOf('=');
        if (inhaltZeile.isEmpty() || inhaltZeile.front() == ';' || inhaltZeile.front() == '#') {
            zeile.art = Art::Leer;
        } else if (inhaltZeile.front() == '[') {
            const qsizetype schluss = inhaltZeile.indexOf(']');
            zeile.art = schluss < 0 ? Art::Unlesbar : Art::Gruppe;
            const QString name = EntpackterName(Getrimmt(inhaltZeile.sliced(1, std::max<qsizetype>(schluss - 1, 0))));
            gruppe = name.compare(u"general", Qt::CaseInsensitive) == 0 ? QString() : name;
            zeile.name = gruppe;
        } else if (gleich < 0 || Getrimmt(QByteArrayView(zeile.text).first(gleich)).isEmpty()) {
            zeile.art = Art::Unlesbar;
        } else {
            zeile.art = Art::Wert;
            zeile.name = Pfad(gruppe, EntpackterName(Getrimmt(QByteArrayView(zeile.text).first(gleich))));
            // A value whose line ends in a "\" that ends no escape goes on
            // on the next line, as Qt reads it; the lines stay as written.
            for (; EndetFortgesetzt(zeile.text) && !zeile.ende.isEmpty(); ++nummer) {
                const Zeile weiter = NimmZeile(rest);
                zeile.text += zeile.ende + weiter.text;
                zeile.ende = weiter.ende;
            }
        }
        zeile.gruppe = gruppe;
        if (zeile.art == Art::Unlesbar && m_unlesbar == 0)
            m_unlesbar = zeile.nummer;
        m_zeilen.append(std::move(zeile));
    }
}

// The next line of the text, taken from its front.
IniDokument::Zeile IniDokument::NimmZeile(QByteArrayView &rest)
{
    qsizetype ende = 0;
    while (ende < rest.size() && rest[ende] != '\n' && rest[ende] != '\r')
        ++ende;
    const qsizetype umbruch = ende == rest.size()                                                         ? 0
                              : rest[ende] == '\r' && ende + 1 < rest.size() && rest[ende + 1] == '\n' ? 2
                                                                                                          : 1;
    Zeile zeile;
    zeile.text = rest.first(ende).toByteArray();
    zeile.ende = rest.sliced(ende, umbruch).toByteArray();
    rest = rest.sliced(ende + umbruch);
    return zeile;
}

QString IniDokument::zeilenText(int nummer) const
{
    const auto zeile = std::find_if(m_zeilen.cbegin(), m_zeilen.cend(),
                                    [nummer](const Zeile &z) { return z.nummer == nummer; });
    return nummer >= 1 && zeile != m_zeilen.cend() ? QString::fromUtf8(zeile->text) : QString();
}

int IniDokument::letzteZeile(const QString &gruppe, const QString &key) const
{
    for (int i = int(m_zeilen.size()) - 1; i >= 0; --i)
        if (m_zeilen[i].art == Art::Wert && m_zeilen[i].name == Pfad(gruppe, key))
            return i;
    return -1;
}

// Where a new key of the group goes: after its last key, or its header.
int IniDokument::gruppenEnde(const QString &gruppe) const
{
    int ende = gruppe.isEmpty() ? 0 : -1;
    for (int i = 0; i < m_zeilen.size(); ++i) {
        const Zeile &z = m_zeilen[i];
        if ((z.art == Art::Gruppe || z.art == Art::Wert) && z.gruppe == gruppe)
            ende = i + 1;
    }
    return ende;
}

QByteArray IniDokument::zeilenEnde() const
{
    for (const Zeile &z : m_zeilen)
        if (!z.ende.isEmpty())
            return z.ende;
    return "\n";
}

std::optional<QString> IniDokument::wert(const QString &gruppe, const QString &key) const
{
    const int zeile = letzteZeile(gruppe, key);
    if (zeile < 0)
        return std::nullopt;
    return WertDerZeile(m_zeilen[zeile].text);
}

bool IniDokument::setze(const QString &gruppe, const QString &key, const QString &wert)
{
    if (this->wert(gruppe, key) == wert)
        return false;
    if (const int zeile = letzteZeile(gruppe, key); zeile >= 0) {
        QByteArray &text = m_zeilen[zeile].text;
        text = text.left(text.indexOf('=') + 1) + Verpackt(wert);
        return true;
    }
    const QByteArray umbruch = zeilenEnde();
    Zeile neu{VerpackterName(key) + '=' + Verpackt(wert), umbruch, Art::Wert, Pfad(gruppe, key), gruppe};
    int ort = gruppenEnde(gruppe);
    if ((ort < 0 || ort == m_zeilen.size()) && !m_zeilen.isEmpty()
        && NimmtFolgendeAuf(m_zeilen.back().text, m_zeilen.back().ende)) {
        // Whatever followed the last line would be read as part of it: the
        // new line goes before it, and the last line stays as written.
        if (ort == m_zeilen.size() && m_zeilen.back().art == Art::Wert)
            m_zeilen.insert(ort - 1, std::move(neu));
        else
            fuegeGruppeVorLetzterEin(gruppe, std::move(neu));
        return true;
    }
    if (ort < 0) {
        if (!m_zeilen.isEmpty() && m_zeilen.back().ende.isEmpty())
            m_zeilen.back().ende = umbruch;
        if (!m_zeilen.isEmpty() && !Getrimmt(m_zeilen.back().text).isEmpty())
            m_zeilen.append(Zeile{{}, umbruch, Art::Leer, {}, {}});
        m_zeilen.append(Zeile{KopfText(gruppe), umbruch, Art::Gruppe, gruppe, gruppe});
        ort = int(m_zeilen.size());
    }
    if (ort > 0 && m_zeilen[ort - 1].ende.isEmpty())
        m_zeilen[ort - 1].ende = umbruch;
    m_zeilen.insert(ort, std::move(neu));
    return true;
}

QByteArray IniDokument::KopfText(const QString &gruppe)
{
    return gruppe.isEmpty() ? QByteArray("[General]") : '[' + VerpackterName(gruppe) + ']';
}

// The group with its new line, put before the [group] the file's last line
// belongs to; a last line of the general group, before any [group], gets a
// "[General]" of its own after it.
void IniDokument::fuegeGruppeVorLetzterEin(const QString &gruppe, Zeile neu)
{
    const QByteArray umbruch = neu.ende;
    int kopf = int(m_zeilen.size()) - 1;
    while (kopf >= 0 && m_zeilen[kopf].art != Art::Gruppe)
        --kopf;
    QList<Zeile> block{Zeile{KopfText(gruppe), umbruch, Art::Gruppe, gruppe, gruppe}, std::move(neu),
                       Zeile{{}, umbruch, Art::Leer, {}, gruppe}};
    if (kopf < 0)
        block.append(Zeile{KopfText({}), umbruch, Art::Gruppe, {}, {}});
    for (int i = 0; i < block.size(); ++i)
        m_zeilen.insert(std::max(kopf, 0) + i, std::move(block[i]));
}

QHash<QString, std::optional<QString>> IniDokument::alleWerte() const
{
    QHash<QString, std::optional<QString>> werte;
    for (const Zeile &z : m_zeilen)
        if (z.art == Art::Wert)
            werte.insert(z.name, WertDerZeile(z.text)); // a later line of the key wins, as in wert
    return werte;
}

QByteArray IniDokument::text() const
{
    QByteArray ergebnis = m_bom;
    for (const Zeile &z : m_zeilen)
        ergebnis += z.text + z.ende;
    return ergebnis;
}

QByteArray IniDokument::Verpackt(const QString &wert)
{
    const QString text = wert.contains(QChar::Null) ? u"@String("_s + wert + u')'
                         : wert.startsWith(u'@')    ? u'@' + wert
                                                    : wert;
    QByteArray ergebnis;
    bool anfuehrung = false;
    bool hexFolgt = false; // a hex digit after \0 or \xNN would be read as part of it
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        anfuehrung = anfuehrung || c == u';' || c == u',' || c == u'=';
        if (hexFolgt && c < 0x80 && HexWert(char(c)) >= 0) {
            ergebnis += "\\x" + QByteArray::number(c, 16);
            continue;
        }
        hexFolgt = false;
        static constexpr char escapes[][2] = {{'\a', 'a'}, {'\b', 'b'}, {'\f', 'f'}, {'\n', 'n'}, {'\r', 'r'},
                                              {'\t', 't'}, {'\v', 'v'}, {'"', '"'},  {'\\', '\\'}};
        const auto escape = std::find_if(std::begin(escapes), std::end(escapes),
                                         [c](const auto &e) { return c == char16_t(e[0]); });
        if (c == 0) {
            ergebnis += "\\0";
            hexFolgt = true;
        } else if (escape != std::end(escapes)) {
            ergebnis += '\\';
            ergebnis += (*escape)[1];
        } else if (c <= 0x1F) {
            ergebnis += "\\x" + QByteArray::number(c, 16);
            hexFolgt = true;
        } else {
            const bool paar = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
            ergebnis += QStringView(text).sliced(i, paar ? 2 : 1).toUtf8();
            i += paar ? 1 : 0;
        }
    }
    if (anfuehrung || ergebnis.startsWith(' ') || ergebnis.endsWith(' '))
        return '"' + ergebnis + '"';
    return ergebnis;
}

std::optional<QString> IniDokument::Entpackt(const QByteArray &text)
{
    const QByteArrayView wert = Getrimmt(text);
    std::optional<QString> gelesen;
    if (wert.size() >= 2 && wert.front() == '"' && wert.back() == '"')
        gelesen = OhneEscapes(wert.sliced(1, wert.size() - 2), true);
    else
        gelesen = OhneEscapes(wert, false);
    // Not as Qt's writer writes it: written by hand, read as it stands.
    return OhneTypMarke(gelesen.value_or(QString::fromUtf8(wert)));
}
