/*
 * Checks the text of each imported cell against the rules of its model field, and converts
 * category names, pictures, switches and counts for storing. TesteFeld picks the check by the
 * field's kind; each check returns true for an accepted text and otherwise sets meldung. The
 * category checks share state: m_testKategorien holds each level's name, so ResetKategorien must
 * run before each row, and levels must be checked from 1 upwards for a level to see its parents.
 */
#include "Import.h"

#include "core/Lokalisierung.h"
#include "core/StringUtils.h"
#include "core/ZeitUtils.h"
#include "core/ZahlLesen.h"
#include "exchange/ImportNachschlagen.h"

#include <QDir>
#include <QFileInfo>

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace {

// Whether the leading number of a number text fits the 32-bit columns.
bool PasstIn32Bit(const QString &text)
{
    // Reads only an optional '-' and the digits after it. The loop stops once the value passes
    // 2147483648, so wert never overflows. A minus allows one more than the positive limit:
    // '-2147483648' passes, '2147483648' is refused. A text with no leading digits returns true
    // and is left to the caller's number test.
    qint64 wert = 0;
    bool ziffer = false;
    int i = 0;
    const bool minus = text.startsWith(u'-');
    if (minus)
        i = 1;
    for (; i < text.size() && text[i].isDigit(); ++i) {
        ziffer = true;
        wert = wert * 10 + text[i].digitValue();
        if (wert > qint64(std::numeric_limits<qint32>::max()) + 1)
            return false;
    }
    if (!ziffer)
        return true;
    return minus ? wert <= qint64(std::numeric_limits<qint32>::max()) + 1
                 : wert <= std::numeric_limits<qint32>::max();
}

// The number at the start of a text, within the 32-bit range; 0 for none.
int FuehrendeZahl(const QString &text)
{
    const auto zahl = ZahlLesen::Ganzzahl(text);
    // A number beyond int is clamped to the nearest limit rather than wrapped.
    return zahl ? int(std::clamp<qint64>(*zahl, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())) : 0;
}

} // namespace

Import::Import(ImportNachschlagen &nachschlagen)
    : m_nachschlagen(nachschlagen)
    , m_heute(QDate::currentDate())
{
}

QString Import::ResFehlerKategorie() { return Lokalisiert("Import.ResFehlerKategorie", u"Category \"^1\" doesn't exist"_s); }
QString Import::ResFehlerVorgabe() { return Lokalisiert("Import.ResFehlerVorgabe", u"Value \"^1\" doesn't exist"_s); }
QString Import::ResFehlerTextLaenge() { return Lokalisiert("Import.ResFehlerTextLaenge", u"The text may contain up to ^1 characters"_s); }
QString Import::ResFehlerZahl() { return Lokalisiert("Import.ResFehlerZahl", u"The value \"^1\" ist not a number"_s); }
QString Import::ResFehlerBoolean() { return Lokalisiert("Import.ResFehlerBoolean", u"Thevalue \"^1\" is not a boolean value"_s); }
QString Import::ResFehlerFlieskomma() { return Lokalisiert("Import.ResFehlerFlieskomma", u"The value \"^1\" not a floating number"_s); }
QString Import::ResFehlerDatum() { return Lokalisiert("Import.ResFehlerDatum", u"The value \"^1\" is not a date"_s); }
QString Import::ResFehlerBetrag() { return Lokalisiert("Import.ResFehlerBetrag", u"Der Wert \"^1\" ist kein Betrag"_s); }
QString Import::ResFehlerBild() { return Lokalisiert("Import.ResFehlerBild", u"The associated picture is not available"_s); }

void Import::ResetKategorien()
{
    m_testKategorien.fill(QString());
}

bool Import::TesteKategorie(const QString &text, int index, QString &meldung)
{
    // Indices outside the five levels are accepted unchecked.
    if (index < 0 || index > 4)
        return true;
    m_testKategorien[size_t(index)] = text;
    // The chain starts at the root, and each found level becomes the parent of the next. An empty
    // level leaves the parent as it was. For example, with 'Loks' on level 1 and 'Dampf' on level
    // 2, Dampf must lie under the number found for Loks.
    QString mutter = u"Top"_s;
    for (int e = 0; e <= index; ++e) {
        const QString &name = m_testKategorien[size_t(e)];
        if (name.isEmpty())
            continue;
        QString nummer;
        // A name must both exist on its own level and lie under the current parent. Failing either
        // leaves nummer empty and refuses the cell.
        if (m_nachschlagen.KategorieAufEbene(name, e + 1))
            nummer = m_nachschlagen.KategorieUnter(name, mutter);
        if (nummer.isEmpty()) {
            meldung = ResFehlerKategorie();
            return false;
        }
        mutter = nummer;
    }
    return true;
}

bool Import::TesteVorgabewerte(const QString &text, const QString &art, bool ergaenzen, QString &meldung)
{
    // Empty cells, and values that the pick list of that kind already holds, pass without any
    // change.
    if (text.isEmpty() || !m_nachschlagen.VorgabeID(text, art).isEmpty())
        return true;
    // A value that could not be added would be stored as no value: refused.
    if (ergaenzen && m_nachschlagen.ErgaenzeVorgabe(text, art))
        return true;
    meldung = ResFehlerVorgabe();
    return false;
}

bool Import::TesteTextLaenge(const QString &text, int maximum, QString &meldung)
{
    if (text.size() <= maximum)
        return true;
    // Here ^1 is filled with the limit rather than the refused value.
    meldung = StringUtils::ErsetzeText(ResFehlerTextLaenge(), QString::number(maximum));
    return false;
}

bool Import::TesteZahl(const QString &text, bool nullErlaubt, QString &meldung)
{
    // Both the number syntax and the 32-bit range must hold. The positivity test reads only the
    // leading number, so '0' fails when nullErlaubt is false.
    bool ok = StringUtils::IstZahl(text) && PasstIn32Bit(text);
    if (ok && !nullErlaubt)
        ok = FuehrendeZahl(text) > 0;
    if (!ok)
        meldung = ResFehlerZahl();
    return ok;
}

bool Import::TesteBoolean(const QString &text, QString &meldung)
{
    // An empty text and any single character pass; ImportSchalter decides later which of them mean
    // true.
    if (text.size() <= 1)
        return true;
    meldung = ResFehlerBoolean();
    return false;
}

bool Import::TesteFlieskomma(const QString &text, QString &meldung)
{
    if (text.isEmpty() || StringUtils::IstFlieskomma(text))
        return true;
    meldung = ResFehlerFlieskomma();
    return false;
}

bool Import::TesteDatum(const QString &text, QString &meldung)
{
    QDate datum;
    if (text.isEmpty()
        || (m_datumsform ? ZeitUtils::ParseDatum(text, datum, m_heute, *m_datumsform)
                         : ZeitUtils::ParseDatum(text, datum, m_heute)))
        return true;
    meldung = ResFehlerDatum();
    return false;
}

bool Import::TesteBetrag(const QString &text, QString &meldung)
{
    if (StringUtils::IstBetrag(text, false, false)) {
        const qint64 betrag = StringUtils::Text2Betrag(text);
        // The amount is read as 64 bits and must fit the 32-bit columns.
        if (betrag >= std::numeric_limits<qint32>::min() && betrag <= std::numeric_limits<qint32>::max())
            return true;
    }
    meldung = ResFehlerBetrag();
    return false;
}

bool Import::TesteBild(const QString &text, const QString &basisOrdner, QString &meldung)
{
    if (text.isEmpty() || !BildDatei(text, basisOrdner).isEmpty())
        return true;
    meldung = ResFehlerBild();
    return false;
}

QString Import::BildDatei(const QString &text, const QString &basisOrdner)
{
    // A text containing a NUL character never names a file.
    if (text.isEmpty() || text.contains(QChar(0)))
        return {};
    const QFileInfo absolut(text);
    if (QDir::isAbsolutePath(text) && absolut.isFile())
        return absolut.absoluteFilePath();
    // An absolute path that is not a regular file is not tried again under the base folder.
    if (basisOrdner.isEmpty() || QDir::isAbsolutePath(text))
        return {};
    // Canonical paths resolve '..' and links, and are empty for what does not exist. The prefix
    // test with the trailing '/' keeps the result inside the base. With base /b, 'x/../../c.jpg'
    // resolves to /c.jpg and is refused, and /bc/d.jpg does not count as inside /b.
    const QString basis = QFileInfo(basisOrdner).canonicalFilePath();
    const QFileInfo darin(QDir(basis).filePath(text));
    const QString echt = darin.canonicalFilePath();
    if (basis.isEmpty() || echt.isEmpty() || !darin.isFile() || !echt.startsWith(basis + u'/'))
        return {};
    return echt;
}

bool Import::TesteFeld(const ImportFelder::Feld &feld, const QString &text, bool ergaenzen,
                       const QString &basisOrdner, QString &meldung)
{
    using ImportFelder::Art;
    switch (feld.art) {
    case Art::Kategorie:
        // Field index 1 to 5 becomes level index 0 to 4.
        return TesteKategorie(text, feld.index - 1, meldung);
    case Art::Vorgabe:
        return TesteVorgabewerte(text, QString::fromUtf16(feld.vorgabeArt), ergaenzen, meldung);
    case Art::Text:
        return TesteTextLaenge(text, ImportFelder::MaxTextLaenge, meldung);
    case Art::Anzahl:
    case Art::Jahr:
        return TesteZahl(text, true, meldung);
    case Art::Flieskomma:
        return TesteFlieskomma(text, meldung);
    case Art::Betrag:
        return TesteBetrag(text, meldung);
    case Art::Datum:
        return TesteDatum(text, meldung);
    case Art::Schalter:
        return TesteBoolean(text, meldung);
    case Art::Bild:
        return TesteBild(text, basisOrdner, meldung);
    case Art::SerienNummer:
        // Under automatic serial numbers the cell must be a number; otherwise any text up to the
        // text limit passes.
        return m_nachschlagen.AutoSeriennummer() ? TesteZahl(text, true, meldung)
                                                 : TesteTextLaenge(text, ImportFelder::MaxTextLaenge, meldung);
    case Art::Notiz:
        return true;
    }
    return true;
}

std::array<QString, 5> Import::ImportiereKategorie(const std::array<QString, 5> &namen)
{
    std::array<QString, 5> nummern;
    QString mutter = u"Top"_s;
    // Unlike TesteKategorie, the levels are not checked here. A name missing below the parent
    // leaves 'Top' on that level, and the next level is still searched under the last parent
    // found.
    for (size_t e = 0; e < 5; ++e) {
        nummern[e] = u"Top"_s;
        if (namen[e].isEmpty())
            continue;
        const QString nummer = m_nachschlagen.KategorieUnter(namen[e], mutter);
        if (nummer.isEmpty())
            continue;
        nummern[e] = nummer;
        mutter = nummer;
    }
    return nummern;
}

bool ImportSchalter(const QString &text)
{
    // An empty text is false.
    return text.size() == 1 && text != u"0"_s && text != u" "_s;
}

int ImportAnzahl(const QString &text)
{
    return FuehrendeZahl(text);
}
