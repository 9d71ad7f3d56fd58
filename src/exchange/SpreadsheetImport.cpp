/*
 * Turns the neutral cell texts that SpreadsheetText produces into the forms the import checks
 * expect, and gathers sheet rows into records. ImportText chooses the conversion by field kind and
 * leaves any text that does not fit its pattern unchanged. LeseZeilen asks the cell reader for
 * every mapped reference, row by row. WandleUm applies ImportText to each preview column that has
 * a known field.
 */
#include "SpreadsheetImport.h"

#include "core/DoEvents.h"
#include "core/FormatEinstellungen.h"
#include "core/StringUtils.h"
#include "exchange/TabellenImport.h"
#include "exchange/TextQuelle.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace SpreadsheetImport {

namespace {

// The number in plain decimal notation, without an exponent.
QString OhneExponent(const QString &zahl)
{
    // Texts without an exponent pass through unchanged, so "12.50" keeps its trailing zero.
    if (!zahl.contains(u'e', Qt::CaseInsensitive))
        return zahl;
    bool ok = false;
    const double wert = zahl.toDouble(&ok);
    if (!ok)
        return zahl;
    // "1.5E3" gives "1500.0000000000", and the loop chops the zeros and the point, leaving "1500".
    // Only ten decimals survive, so "1e-12" becomes "0".
    QString t = QString::number(wert, 'f', 10);
    while (t.contains(u'.') && (t.endsWith(u'0') || t.endsWith(u'.')))
        t.chop(1);
    return t;
}

QString Dezimal(const QString &zahl, const QString &komma)
{
    QString t = OhneExponent(zahl);
    // "3.25" with a comma as separator gives "3,25". No grouping separator is added.
    t.replace(u'.', komma);
    return t;
}

} // namespace

QString ImportText(const QString &zelle, ImportFelder::Art art)
{
    using ImportFelder::Art;
    static const QRegularExpression zahl(u"^-?[0-9]+(\\.[0-9]+)?([eE][-+]?[0-9]+)?$"_s);
    static const QRegularExpression datum(u"^([0-9]{4})-([0-9]{2})-([0-9]{2})( [0-9:]+)?$"_s);
    FormatEinstellungen *f = AktiveFormatEinstellungen();
    switch (art) {
    case Art::Betrag:
        if (zahl.match(zelle).hasMatch())
            return Dezimal(zelle, f ? f->GetWaehrungTrenn() : u","_s);
        break;
    case Art::Flieskomma:
        if (zahl.match(zelle).hasMatch())
            return Dezimal(zelle, f ? f->GetSystemKomma() : u"."_s);
        break;
    case Art::Anzahl:
    case Art::Jahr:
    case Art::SerienNummer:
        if (zahl.match(zelle).hasMatch())
            return OhneExponent(zelle);
        break;
    case Art::Datum:
        if (const auto m = datum.match(zelle); m.hasMatch()) {
            // QDate refuses a day such as 30 February, and such a text stays as it was read.
            const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
            if (d.isValid())
                return StringUtils::Date2Text(d);
        }
        break;
    case Art::Schalter:
        if (zelle == u"TRUE"_s)
            return u"1"_s;
        if (zelle == u"FALSE"_s)
            return u"0"_s;
        break;
    default:
        break;
    }
    return zelle;
}

QList<std::pair<int, QStringList>> LeseZeilen(int letzteZeile, const QList<int> &spaltenZuordnung,
                                              const std::function<QString(const QString &)> &zelle)
{
    QList<std::pair<int, QStringList>> saetze;
    // breite is the highest mapped source column. When every mapping is 0 or below, no records
    // come back.
    int breite = 0;
    for (int s : spaltenZuordnung)
        breite = std::max(breite, s);
    if (breite == 0)
        return saetze;
    for (int z = 1; z <= letzteZeile; ++z) {
        QStringList felder(breite);
        bool leer = true;
        for (int s : spaltenZuordnung) {
            // Columns mapped below 1 are skipped. A column mapped twice is read only once, because
            // its field is no longer null.
            if (s < 1 || !felder[s - 1].isNull())
                continue;
            felder[s - 1] = TextQuelle::OhneSteuerzeichen(zelle(StringUtils::GetSpaltenName(s) + QString::number(z)));
            // A null answer becomes an empty but non-null text, so the column counts as read and
            // the record holds no null fields.
            if (felder[s - 1].isNull())
                felder[s - 1] = u""_s;
            leer = leer && felder[s - 1].isEmpty();
        }
        // Each record keeps its sheet row z, which later appears in row error messages.
        if (!leer)
            saetze.append({z, felder});
        DoEvents();
    }
    return saetze;
}

void WandleUm(Vorschau &vorschau)
{
    // Cells past the mapped columns, and columns with no known field, stay as they were read.
    for (VorschauZeile &zeile : vorschau.zeilen)
        for (int c = 0; c < zeile.zellen.size() && c < vorschau.spaltenNummer.size(); ++c)
            if (const auto *feld = ImportFelder::FeldNummer(vorschau.spaltenNummer[c]))
                zeile.zellen[c] = ImportText(zeile.zellen[c], feld->art);
}

} // namespace SpreadsheetImport
