// Filling web picture address templates with the values of a model, and
// short titles of web addresses.
#include "StringUtils.h"

#include "FormatEinstellungen.h"

#include <QUrl>

using namespace Qt::StringLiterals;

namespace StringUtils {

namespace {

// A value as it goes into an address: percent-encoded, so "&", "/", "#",
// blanks or letters beyond ASCII cannot change the address's structure.
QString Kodiert(const QString &wert)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(wert));
}

void Fuelle(QString &adresse, const QString &name, const QString &wert)
{
    adresse.replace(u'<' + name + u'>', Kodiert(wert), Qt::CaseInsensitive);
}

} // namespace

QString WebFetchParameter(const QString &vorlage, const WebFetchWerte &werte)
{
    QString adresse = vorlage;
    FormatEinstellungen &formate = Formate();
    for (int ebene = 1; ebene <= 5; ++ebene)
        Fuelle(adresse, formate.GetKategorienName(ebene), werte.kategorie[ebene - 1]);
    // German and English name of each field, the German one first.
    const struct {
        QStringView deutsch;
        QStringView englisch;
        const QString &wert;
    } felder[] = {
        {u"Gesellschaft", u"Railway", werte.gesellschaft},
        {u"Baureihe", u"Class", werte.baureihe},
        {u"Betriebsnummer", u"Number", werte.betriebsNr},
        {u"Hersteller", u"Maker", werte.hersteller},
        {u"Epoche", u"Epoch", werte.epoche},
        {u"Artikelnummer", u"Item Number", werte.artikelNr},
        {u"Seriennummer", u"Serial Number", werte.serienNr},
        {u"H\u00E4ndler", u"Dealer", werte.haendler},
    };
    for (const auto &feld : felder) {
        Fuelle(adresse, feld.deutsch.toString(), feld.wert);
        Fuelle(adresse, feld.englisch.toString(), feld.wert);
    }
    return adresse;
}

void URL2Titel(const QString &adresse, QString &titel)
{
    QStringView rest(adresse);
    if (rest.startsWith(u"http://", Qt::CaseInsensitive))
        rest = rest.mid(7);
    if (rest.startsWith(u"https://", Qt::CaseInsensitive))
        rest = rest.mid(8);
    if (rest.size() <= 7)
        return;
    titel = rest.left(rest.indexOf(u'/')).toString();
}

} // namespace StringUtils
