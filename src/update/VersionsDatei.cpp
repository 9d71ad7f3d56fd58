#include "VersionsDatei.h"

#include <QRegularExpression>

namespace VersionsDatei {

namespace {

// A version at the start of the first line: digits, a point, digits. An
// error page such as "404 Not Found" sent with status 200 is no version file.
bool BeginntMitVersion(QStringView zeile)
{
    static const QRegularExpression version(QStringLiteral("^[0-9]+\\.[0-9]"));
    return version.match(zeile).hasMatch();
}

} // namespace

std::optional<Pruefsumme> LesePruefsumme(QStringView zeile)
{
    static const QRegularExpression muster(QStringLiteral("^sha256 ([0-9a-fA-F]{64}) ([0-9]{1,15})$"));
    const auto treffer = muster.match(zeile.trimmed());
    if (!treffer.hasMatch())
        return std::nullopt;
    Pruefsumme summe;
    summe.sha256 = QByteArray::fromHex(treffer.captured(1).toLatin1());
    summe.groesse = treffer.captured(2).toLongLong();
    if (summe.groesse <= 0)
        return std::nullopt;
    return summe;
}

Antwort Werte(int status, const QByteArray &inhalt, const QString &progVersion)
{
    Antwort antwort;
    const QString text = QString::fromUtf8(inhalt);
    if (status != 200)
        return antwort;
    const qsizetype ende = text.indexOf(u'\r');
    const QStringView erste = ende < 0 ? QStringView(text) : QStringView(text).left(ende);
    if (!BeginntMitVersion(erste))
        return antwort;
    antwort.versionsDatei = true;
    // As many characters of the running version as the whole reply has: a
    // bare "5.2" answers a program of 5.2.1 as current.
    const QString vergleich = progVersion.left(text.size());
    if (erste.compare(vergleich, Qt::CaseInsensitive) == 0)
        return antwort;
    antwort.angebot = true;
    QStringView rest = ende < 0 ? QStringView() : QStringView(text).mid(ende + 1);
    const qsizetype zeilenEnde = rest.indexOf(u'\r');
    const QStringView zweite = zeilenEnde < 0 ? rest : rest.left(zeilenEnde);
    if ((antwort.pruefsumme = LesePruefsumme(zweite)))
        rest = zeilenEnde < 0 ? QStringView() : rest.mid(zeilenEnde + 1);
    antwort.hinweis = rest.toString();
    return antwort;
}

} // namespace VersionsDatei
