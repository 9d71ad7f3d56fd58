// Text utilities: placeholder filling, shortening to a width, spreadsheet
// column letters, version texts, shell paths and category column titles.
#include "StringUtils.h"

#include "FormatEinstellungen.h"
#include "GlobaleDaten.h"
#include "Iconv.h"

#include <QVarLengthArray>
#include <QVersionNumber>

using namespace Qt::StringLiterals;

namespace StringUtils {

namespace {

// One step of the filling: every occurrence, ignoring case; an empty value
// deletes the placeholder.
void Fuelle(QString &text, QLatin1StringView platzhalter, const QString &wert)
{
    text.replace(platzhalter, wert, Qt::CaseInsensitive);
}

QString FuelleProgName(QString text)
{
    Fuelle(text, "^P"_L1, GlobaleDaten::ProgName());
    return text;
}

} // namespace

QString ErsetzeText(const QString &vorlage)
{
    return FuelleProgName(vorlage);
}

QString ErsetzeText(const QString &vorlage, const QString &a1)
{
    QString text = vorlage;
    Fuelle(text, "^1"_L1, a1);
    return FuelleProgName(text);
}

QString ErsetzeText(const QString &vorlage, const QString &a1, const QString &a2)
{
    QString text = vorlage;
    Fuelle(text, "^1"_L1, a1);
    Fuelle(text, "^2"_L1, a2);
    return FuelleProgName(text);
}

QString ErsetzeText(const QString &vorlage, const QString &a1, const QString &a2,
                    const QString &a3, const QString &a4, const QString &a5)
{
    QString text = TextEncode(vorlage);
    Fuelle(text, "^1"_L1, a1);
    Fuelle(text, "^2"_L1, a2);
    Fuelle(text, "^3"_L1, a3);
    Fuelle(text, "^4"_L1, a4);
    Fuelle(text, "^5"_L1, a5);
    return FuelleProgName(text);
}

QString ErsetzeTextEinmal(const QString &vorlage, const QStringList &werte)
{
    const QString text = FuelleProgName(vorlage);
    QString ergebnis;
    ergebnis.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype nummer = i + 1 < text.size() && text[i] == u'^' ? text[i + 1].digitValue() : -1;
        if (nummer >= 1 && nummer <= werte.size()) {
            ergebnis += werte[nummer - 1];
            ++i;
        } else {
            ergebnis += text[i];
        }
    }
    return ergebnis;
}

QString TextKuerzen(const TextBreite &breiteVon, const QString &text, int breite)
{
    if (breite <= 0 || text.isEmpty())
        return {};
    const int ganz = breiteVon(text);
    if (ganz <= breite)
        return text;
    // The kept lengths, longest first: one character less each (never half
    // of a surrogate pair). The longest whose rest with "..." fits wins;
    // nothing left gives "..." whatever its width.
    QVarLengthArray<qsizetype, 64> laengen;
    for (qsizetype behalten = text.size();;) {
        --behalten;
        if (behalten > 0 && text.at(behalten - 1).isHighSurrogate())
            --behalten;
        if (behalten <= 0)
            break;
        laengen.push_back(behalten);
    }
    if (laengen.empty())
        return u"..."_s;
    QString kandidat;
    const auto passt = [&](qsizetype i) {
        kandidat = text.left(laengen[i]) + u"..."_s;
        return breiteVon(kandidat) <= breite;
    };
    // A text is no narrower for a character more, so the search starts at the
    // length the whole text's width suggests (the three dots take about one
    // and a half characters) and steps to the boundary: a long list measures
    // each cell a few times instead of once per dropped character.
    const double geschaetzt = double(text.size()) * breite / ganz - 1.5;
    qsizetype i = 0;
    while (i + 1 < laengen.size() && double(laengen[i]) > geschaetzt)
        ++i;
    if (passt(i)) {
        QString gefunden = kandidat;
        for (; i > 0 && passt(i - 1); --i)
            gefunden = kandidat;
        return gefunden;
    }
    for (++i; i < laengen.size(); ++i)
        if (passt(i))
            return kandidat;
    return u"..."_s;
}

QString TextEncode(const QString &text)
{
    return Iconv::ToUnicode(Iconv::FromUnicode(text, "MACINTOSH"), "MACINTOSH");
}

QString GetSpaltenName(int spalte)
{
    if (spalte < 1 || spalte > 702)
        return {};
    const int q = (spalte - 1) / 26;
    const int r = spalte - 26 * q;
    const QChar letzter(u'@' + r);
    return q == 0 ? QString(letzter) : QString(QChar(u'@' + q)) + letzter;
}

QString GetProgVersion()
{
    const QVersionNumber version = QVersionNumber::fromString(QStringLiteral(MQ_VERSION));
    QString text = QString::number(version.majorVersion()) + u'.'
                   + QString::number(version.minorVersion());
    if (version.microVersion() > 0)
        text += u'.' + QString::number(version.microVersion());
    return text;
}

QString GetProgVersionLang()
{
    return GlobaleDaten::ProgName() + u' ' + GetProgVersion() + u" \u00A9 2026"_s;
}

QString GetProgJahr()
{
    return GetProgVersionLang().right(4);
}

int LetztPos(const QString &text, const QString &zeichen, int k)
{
    if (k < 1 || zeichen.isEmpty())
        return 0;
    int gefunden = 0;
    for (qsizetype i = text.size() - zeichen.size(); i >= 0; --i) {
        if (QStringView(text).mid(i, zeichen.size()).compare(zeichen, Qt::CaseInsensitive) == 0
            && ++gefunden == k)
            return int(i + 1);
    }
    return 0;
}

QString ShellPathDecode(const QString &pfad)
{
    // Decomposed umlauts (letter + combining diaeresis, octal-escaped) and
    // the escaped sharp s; every other escape stays.
    static const struct {
        QStringView folge;
        QStringView zeichen;
    } tabelle[] = {
        {u"a\\314\\210", u"\u00E4"}, {u"o\\314\\210", u"\u00F6"}, {u"u\\314\\210", u"\u00FC"},
        {u"A\\314\\210", u"\u00C4"}, {u"O\\314\\210", u"\u00D6"}, {u"U\\314\\210", u"\u00DC"},
        {u"\\303\\237", u"\u00DF"},
    };
    QString text = pfad;
    for (const auto &zeile : tabelle)
        text.replace(zeile.folge.toString(), zeile.zeichen.toString(), Qt::CaseSensitive);
    return text;
}

QString EntferneZeilenumbruch(const QString &text)
{
    // Line feeds from our text areas, carriage returns from notes written
    // by the Mac edition, and the Unicode line and paragraph separators.
    QString ergebnis = text;
    ergebnis.removeIf([](QChar c) {
        return c == u'\n' || c == u'\r' || c == QChar::LineSeparator
               || c == QChar::ParagraphSeparator;
    });
    return ergebnis;
}

QString KategorienNamenErsetzung(const QString &titel)
{
    for (QStringView stamm : {u"Kategorie ", u"Category "}) {
        for (int ebene = 1; ebene <= 5; ++ebene) {
            if (titel.compare(stamm.toString() + QString::number(ebene), Qt::CaseInsensitive) == 0)
                return Formate().GetKategorienName(ebene);
        }
    }
    return titel;
}

StyledInhalt SetzeStyledText(const QString &plain, const QString &styled)
{
    if (!styled.isEmpty())
        return {KorrLinuxToRTF(styled), true};
    return {plain, false};
}

QString ShellPathKorrektur(const QString &pfad)
{
    return pfad;
}

QString KorrLinuxFromRTF(const QString &rtf)
{
    return rtf;
}

QString KorrLinuxToRTF(const QString &rtf)
{
    return rtf;
}

} // namespace StringUtils
