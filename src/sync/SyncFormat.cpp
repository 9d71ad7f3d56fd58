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

} // namespace

void SchreibeZeile(QString &zeile, QStringView tag, QStringView wert)
{
    const bool klein = std::none_of(tag.begin(), tag.end(), [](QChar c) { return c.isUpper(); });
    const QString gross = klein ? QString() : tag.toString().toLower();
    const QStringView name = klein ? tag : QStringView(gross);
    zeile += u'<';
    zeile += name;
    zeile += u'>';
    zeile += wert;
    zeile += "</"_L1;
    zeile += name;
    zeile += u'>';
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
    qsizetype i = zeile.indexOf(u'<');
    while (i >= 0) {
        const qsizetype zu = zeile.indexOf(u'>', i + 1);
        if (zu < 0)
            break;
        const qsizetype naechstes = zeile.indexOf(u'<', i + 1);
        if (naechstes >= 0 && naechstes < zu) {
            i = naechstes; // a "<" inside the name: no tag starts here
            continue;
        }
        QStringView name = zeile.mid(i + 1, zu - i - 1);
        const bool schliessend = name.startsWith(u'/');
        if (schliessend)
            name = name.mid(1);
        if (!name.isEmpty() && name.size() <= MaxTagLaenge) {
            // The first tag of each name decides, opening and closing alike.
            QHash<QStringView, qsizetype> &index = schliessend ? m_schliessend : m_oeffnend;
            const QStringView schluessel = klein(name);
            if (!index.contains(schluessel))
                index.insert(schluessel, schliessend ? i : zu + 1);
        }
        i = zeile.indexOf(u'<', zu + 1);
    }
}

namespace {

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

bool ZeilenLeser::naechste(QStringView &zeile)
{
    static const QString auf = u"<zeile>"_s;
    static const QString zu = u"</zeile>"_s;
    const qsizetype start = m_rest.indexOf(auf, 0, Qt::CaseInsensitive);
    if (start < 0)
        return false;
    const qsizetype ende = m_rest.indexOf(zu, 0, Qt::CaseInsensitive);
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
