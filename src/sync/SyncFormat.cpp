// The tag notation of the companion's messages.
#include "SyncFormat.h"

#include "core/ZahlLesen.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace SyncDirekt {

namespace {

// Longest tag name the row index keeps; longer names are no tags of ours.
constexpr qsizetype MaxTagLaenge = 64;

QString Oeffnend(QStringView tag)
{
    return u'<' + tag.toString().toLower() + u'>';
}

QString Schliessend(QStringView tag)
{
    return "</"_L1 + tag.toString().toLower() + u'>';
}

// Calls gefunden(name, schliessend, position) for each tag of a row in
// turn: the position after "<name>" of an opening tag, of "</name>" for a
// closing one. A "<" before the next ">" starts over there; names too long
// for a tag of ours are passed over. One pass over the characters: a row
// holds a hundred short fields, and a search call per "<" and ">" costs more.
template<typename Gefunden>
void DurchsucheTags(QStringView zeile, Gefunden gefunden)
{
    const char16_t *const anfang = zeile.utf16();
    const char16_t *const ende = anfang + zeile.size();
    const char16_t *auf = std::find(anfang, ende, u'<');
    while (auf != ende) {
        const char16_t *zu = auf + 1;
        while (zu != ende && *zu != u'<' && *zu != u'>')
            ++zu;
        if (zu == ende)
            break; // no ">" follows
        if (*zu == u'<') {
            auf = zu; // a "<" inside the name: no tag starts here
            continue;
        }
        QStringView name(auf + 1, zu);
        const bool schliessend = name.startsWith(u'/');
        if (schliessend)
            name = name.mid(1);
        if (!name.isEmpty() && name.size() <= MaxTagLaenge)
            gefunden(name, schliessend, schliessend ? auf - anfang : zu + 1 - anfang);
        auf = std::find(zu + 1, ende, u'<');
    }
}

// Whether lower-casing could change the text: anything but ASCII without
// capitals (the tags the companion sends) takes the general way.
bool HatGrosse(QStringView text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() > 0x7f || (c >= u'A' && c <= u'Z'); });
}

// The tag as the index keys it; lower-case tags are looked up as they stand,
// others through a lower-case copy in kopie.
QStringView KleinerTag(QStringView tag, QString &kopie)
{
    if (!HatGrosse(tag))
        return tag;
    kopie = tag.toString().toLower();
    return kopie;
}

} // namespace

void SchreibeZeile(QString &zeile, QStringView tag, QStringView wert)
{
    const bool klein = std::none_of(tag.begin(), tag.end(), [](QChar c) {
        return c.unicode() < 0x80 ? c >= u'A' && c <= u'Z' : c.isUpper();
    });
    const QString gross = klein ? QString() : tag.toString().toLower();
    const QStringView name = klein ? tag : QStringView(gross);
    // One append: a reply holds ten thousands of fields.
    zeile += u'<' + name + u'>' + wert + "</"_L1 + name + u'>';
}

QString GetTeilInhalt(QStringView text, QStringView tag)
{
    const QString auf = Oeffnend(tag);
    const qsizetype start = text.indexOf(auf, 0, Qt::CaseInsensitive);
    if (start < 0)
        return {};
    const qsizetype ende = text.indexOf(Schliessend(tag), 0, Qt::CaseInsensitive);
    const qsizetype wertStart = start + auf.size();
    if (ende < wertStart)
        return {};
    return text.mid(wertStart, ende - wertStart).toString();
}

ZeilenFelder::ZeilenFelder(QStringView zeile) : m_zeile(zeile)
{
    DurchsucheTags(zeile, [this](QStringView name, bool schliessend, qsizetype position) {
        // The first tag of each name decides, opening and closing alike.
        QHash<QStringView, qsizetype> &index = schliessend ? m_schliessend : m_oeffnend;
        const QStringView schluessel = klein(name);
        if (!index.contains(schluessel))
            index.insert(schluessel, position);
    });
}

QStringView ZeilenFelder::klein(QStringView name)
{
    if (!HatGrosse(name))
        return name;
    m_klein.append(name.toString().toLower());
    return m_klein.constLast();
}

QString ZeilenFelder::wert(QStringView tag) const
{
    QString kopie;
    const QStringView name = KleinerTag(tag, kopie);
    const auto auf = m_oeffnend.constFind(name);
    const auto zu = m_schliessend.constFind(name);
    if (auf == m_oeffnend.cend() || zu == m_schliessend.cend() || *zu < *auf)
        return {};
    return m_zeile.mid(*auf, *zu - *auf).toString();
}

bool ZeilenFelder::vorhanden(QStringView tag) const
{
    QString kopie;
    const QStringView name = KleinerTag(tag, kopie);
    return m_oeffnend.contains(name);
}

TagTabelle::TagTabelle(QList<QStringView> tags)
{
    for (const QStringView tag : tags)
        m_tags.append(tag.toString().toLower());
    // The list is complete: the views of the index stay valid.
    for (qsizetype i = 0; i < m_tags.size(); ++i)
        if (!m_nummern.contains(m_tags.at(i)))
            m_nummern.insert(QStringView(m_tags.at(i)), int(i));
}

int TagTabelle::nummer(QStringView name, int vermutet) const
{
    // The companion writes its tags in lower case: mostly the expected one.
    const bool vermutbar = vermutet >= 0 && vermutet < m_tags.size();
    if (vermutbar && QStringView(m_tags.at(vermutet)) == name)
        return vermutet;
    QString kopie;
    const QStringView klein = KleinerTag(name, kopie);
    if (vermutbar && QStringView(m_tags.at(vermutet)) == klein)
        return vermutet;
    return m_nummern.value(klein, -1);
}

TabellenFelder::TabellenFelder(QStringView zeile, const TagTabelle &tags)
    : m_zeile(zeile), m_auf(tags.size(), -1), m_zu(tags.size(), -1)
{
    int letzte = -1;
    DurchsucheTags(zeile, [&](QStringView name, bool schliessend, qsizetype position) {
        // After "<a>" comes "</a>", after "</a>" the next field's opening tag.
        const int n = tags.nummer(name, schliessend ? letzte : letzte + 1);
        if (n < 0)
            return;
        letzte = n;
        qsizetype &stelle = schliessend ? m_zu[n] : m_auf[n];
        if (stelle < 0)
            stelle = position;
    });
}

QStringView TabellenFelder::ansicht(int nummer) const
{
    const qsizetype auf = m_auf[nummer];
    const qsizetype zu = m_zu[nummer];
    if (auf < 0 || zu < auf)
        return {};
    return m_zeile.mid(auf, zu - auf);
}

namespace {

// Whether the character may equal the lower-case letter, ignoring case as
// the text comparisons do; a cheap look before comparing a whole tag.
bool VielleichtGleich(char16_t c, char16_t klein)
{
    if (c < 0x80)
        return c == klein || (c >= u'A' && c <= u'Z' && char16_t(c + (u'a' - u'A')) == klein);
    return QChar(c).toCaseFolded().unicode() == klein;
}

// The first places of the tags "<zeile>" and "</zeile>" in the text, ignoring
// case, as QStringView::indexOf finds them, in one pass from "<" to "<": a
// case-insensitive search over every character of a long row list costs more.
void FindeZeilenTags(QStringView text, QStringView auf, QStringView zu, qsizetype &start, qsizetype &ende)
{
    start = -1;
    ende = -1;
    const char16_t *const anfang = text.utf16();
    const char16_t *const schluss = anfang + text.size();
    for (const char16_t *p = std::find(anfang, schluss, u'<'); p != schluss && (start < 0 || ende < 0);
         p = std::find(p + 1, schluss, u'<')) {
        // The character after "<" tells which of the two it may be.
        const qsizetype rest = schluss - p;
        const bool schliessend = rest > 1 && p[1] == u'/';
        const QStringView tag = schliessend ? zu : auf;
        qsizetype &stelle = schliessend ? ende : start;
        const qsizetype erster = schliessend ? 2 : 1; // the name's first letter
        if (stelle >= 0 || rest <= erster || !VielleichtGleich(p[erster], tag[erster].unicode()))
            continue;
        if (QStringView(p, schluss).startsWith(tag, Qt::CaseInsensitive))
            stelle = p - anfang;
    }
}

} // namespace

bool ZeilenLeser::naechste(QStringView &zeile)
{
    constexpr QStringView auf = u"<zeile>";
    constexpr QStringView zu = u"</zeile>";
    qsizetype start = -1;
    qsizetype ende = -1;
    FindeZeilenTags(m_rest, auf, zu, start, ende);
    if (start < 0)
        return false;
    const qsizetype wertStart = start + auf.size();
    if (ende <= wertStart)
        return false;
    zeile = m_rest.mid(wertStart, ende - wertStart);
    // The rows stand back to back: the next begins behind this one's closing tag.
    m_rest = m_rest.mid(qMin(m_rest.size(), zeile.size() + auf.size() + zu.size()));
    return true;
}

void TeileParamter(QStringView befehl, QString &wort, QString &parameter)
{
    wort.clear();
    parameter.clear();
    const qsizetype g = befehl.indexOf(u'>');
    if (g < 1)
        return;
    wort = befehl.mid(1, g - 1).toString();
    const QStringView rest = befehl.mid(g + 1);
    const QString zu = Schliessend(wort);
    const qsizetype letzte = rest.lastIndexOf(zu, -1, Qt::CaseInsensitive);
    if (letzte >= 0) {
        parameter = rest.left(letzte).toString();
        return;
    }
    parameter = rest.left(qMax<qsizetype>(0, rest.size() - zu.size())).toString();
}

QString Date2SQLDate(const QDateTime &datum)
{
    if (!MarkeGesetzt(datum))
        return LeeresDatum.toString();
    const QDate tag = datum.date();
    const QTime zeit = datum.time();
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d +0000", tag.year(), tag.month(), tag.day(), zeit.hour(),
                             zeit.minute(), zeit.second());
}

QDateTime SQLDate2Date(QStringView text)
{
    static const QDateTime keinDatum(QDate(1715, 1, 1), QTime(0, 0));
    if (text.left(LeeresDatum.size()) == LeeresDatum || text.size() < 19)
        return keinDatum;
    // "yyyy-MM-dd hh:mm:ss" read by position: a whole received model holds
    // six dates, and the general date parser costs more than storing them.
    const auto zahl = [text](qsizetype ab, qsizetype stellen) {
        int wert = 0;
        for (qsizetype i = ab; i < ab + stellen; ++i) {
            if (!text[i].isDigit() || text[i].unicode() > 127)
                return -1;
            wert = wert * 10 + (text[i].unicode() - u'0');
        }
        return wert;
    };
    const bool form = text[4] == u'-' && text[7] == u'-' && text[10] == u' ' && text[13] == u':' && text[16] == u':';
    const QDate tag(zahl(0, 4), zahl(5, 2), zahl(8, 2));
    const QTime zeit(zahl(11, 2), zahl(14, 2), zahl(17, 2));
    if (!form || !tag.isValid() || !zeit.isValid())
        return keinDatum;
    const QDateTime datum(tag, zeit);
    return datum.isValid() ? datum : keinDatum;
}

QString Kategorie2SQLKategorie(const QString &nummer)
{
    return nummer.isEmpty() ? u"-undefined-"_s : nummer;
}

QString SQLKategorie2Kategorie(const QString &text)
{
    return text.compare("-undefined-"_L1, Qt::CaseInsensitive) == 0 ? QString() : text;
}

double LeseZahl(QStringView text)
{
    return ZahlLesen::Zahl(text).value_or(0.0);
}

int LeseGanzzahl(QStringView text)
{
    const std::optional<double> zahl = ZahlLesen::Zahl(text);
    if (!zahl || std::isnan(*zahl))
        return 0;
    const double ganz = std::trunc(*zahl);
    if (ganz >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (ganz <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(ganz);
}

bool MarkeGesetzt(const QDateTime &marke)
{
    return marke.isValid() && marke.date().year() > 1715;
}

bool BildMarkeGesetzt(const QDateTime &marke)
{
    return marke.isValid() && marke.date().year() != 1715;
}

} // namespace SyncDirekt
