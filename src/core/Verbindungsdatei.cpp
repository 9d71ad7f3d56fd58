/*
 * Encodes the connection values as one fixed sequence of seven fields and stores them in a file.
 * Kodiere converts the five texts to UTF-8 first and refuses the whole record if any text is
 * longer than 255 bytes. It then writes kind, path, name, host, port, user and password, in that
 * order, through a big-endian, single-precision QDataStream. Dekodiere reads the same order with
 * the same stream settings and accepts the data only when every field reads and no byte is left
 * over. Schreibe and Lese wrap these two around a file, and AusGlobalen and InGlobale copy between
 * Werte and GlobaleDaten.
 */
#include "Verbindungsdatei.h"

#include "GlobaleDaten.h"
#include "Lokalisierung.h"

#include <QDataStream>
#include <QFile>
#include <QSaveFile>

#include <cmath>
#include <sys/stat.h>

namespace Verbindungsdatei {

namespace {

// The largest length one quint8 prefix can express; Kodiere checks against it so the length byte
// it writes never wraps.
constexpr int MaxTextBytes = 255;

void schreibeZahl(QDataStream &strom, int wert)
{
    // With the stream set to single precision, this is 4 bytes; leseZahl accepts back only whole
    // values up to 1e7 in magnitude, where a float holds every integer exactly.
    strom << float(wert);
}

std::optional<int> leseZahl(QDataStream &strom)
{
    float wert = 0;
    strom >> wert;
    // Rejects a short stream, NaN or infinity, a fraction such as 3.5, and magnitudes above 1e7;
    // that bound also keeps the int cast below in range.
    if (strom.status() != QDataStream::Ok || !std::isfinite(wert) || wert != std::trunc(wert)
        || std::fabs(wert) > 1e7f)
        return std::nullopt;
    return int(wert);
}

std::optional<QString> leseText(QDataStream &strom)
{
    quint8 laenge = 0;
    strom >> laenge;
    // At most 255 bytes, so a bad length byte can never cause a large allocation; readRawData
    // returns fewer bytes when the data ends early.
    QByteArray bytes(laenge, Qt::Uninitialized);
    if (strom.status() != QDataStream::Ok || strom.readRawData(bytes.data(), laenge) != laenge)
        return std::nullopt;
    // Bytes that are no UTF-8 (they would not come back the same) are no file of ours.
    QString text = QString::fromUtf8(bytes);
    // For example, a lone 0xFF byte decodes to a replacement character whose UTF-8 differs from
    // the input, so the field is rejected.
    if (text.toUtf8() != bytes)
        return std::nullopt;
    return text;
}

} // namespace

QString ResZuLang()
{
    return Lokalisiert("Verbindungsdatei.ResZuLang",
                       QStringLiteral("The connection settings cannot be stored: the ^1 is longer than 255 bytes."));
}

std::optional<QByteArray> Kodiere(const Werte &werte, QString *fehler)
{
    // The order of this array fixes the indices 0 to 4 used below, and the names fill "^1" in the
    // message.
    const std::pair<const char *, const QString *> texte[] = {{"path", &werte.pfad}, {"database name", &werte.name},
                                                              {"host", &werte.host},  {"user name", &werte.user},
                                                              {"password", &werte.password}};
    QList<QByteArray> utf8;
    for (const auto &[feld, text] : texte) {
        utf8.append(text->toUtf8());
        // Checked before anything is written, so an overlong text yields no partial data.
        if (utf8.last().size() > MaxTextBytes) {
            if (fehler)
                *fehler = ResZuLang().replace(QStringLiteral("^1"), QString::fromLatin1(feld));
            return std::nullopt;
        }
    }
    QByteArray daten;
    QDataStream strom(&daten, QIODevice::WriteOnly);
    // These two settings must match those in Dekodiere, or the numbers read back wrong.
    strom.setByteOrder(QDataStream::BigEndian);
    strom.setFloatingPointPrecision(QDataStream::SinglePrecision);
    const auto schreibeText = [&strom](const QByteArray &bytes) {
        strom << quint8(bytes.size());
        strom.writeRawData(bytes.constData(), int(bytes.size()));
    };
    // This write order is the file layout; Dekodiere must read in exactly this order.
    schreibeZahl(strom, werte.typ);
    schreibeText(utf8[0]);
    schreibeText(utf8[1]);
    schreibeText(utf8[2]);
    schreibeZahl(strom, werte.port);
    schreibeText(utf8[3]);
    schreibeText(utf8[4]);
    return daten;
}

std::optional<Werte> Dekodiere(const QByteArray &daten)
{
    QDataStream strom(daten);
    strom.setByteOrder(QDataStream::BigEndian);
    strom.setFloatingPointPrecision(QDataStream::SinglePrecision);
    Werte werte;
    const auto typ = leseZahl(strom);
    const auto pfad = leseText(strom);
    const auto name = leseText(strom);
    const auto host = leseText(strom);
    const auto port = leseZahl(strom);
    const auto user = leseText(strom);
    const auto password = leseText(strom);
    // A short file fails through the stream status, which stays bad after the first overrun; atEnd
    // rejects trailing bytes.
    if (!typ || !pfad || !name || !host || !port || !user || !password || !strom.atEnd())
        return std::nullopt;
    return Werte{*typ, *pfad, *name, *host, *port, *user, *password};
}

bool Schreibe(const QString &datei, const Werte &werte, QString *fehler)
{
    const auto daten = Kodiere(werte, fehler);
    if (!daten)
        return false;
    QSaveFile ziel(datei);
    // The password is in the file: owner only, before a byte is written.
    if (!ziel.open(QIODevice::WriteOnly) || ::fchmod(ziel.handle(), S_IRUSR | S_IWUSR) != 0
        || ziel.write(*daten) != daten->size() || !ziel.commit()) {
        if (fehler)
            *fehler = ziel.errorString();
        return false;
    }
    return true;
}

std::optional<Werte> Lese(const QString &datei)
{
    QFile quelle(datei);
    // A connection file is a few hundred bytes; anything far larger is not one.
    if (!quelle.open(QIODevice::ReadOnly) || quelle.size() > 64 * 1024)
        return std::nullopt;
    return Dekodiere(quelle.readAll());
}

Werte AusGlobalen()
{
    using namespace GlobaleDaten;
    return Werte{DatenbankTyp, DatenbankPfad, DatenbankName, DatenbankHost, DatenbankPort, DatenbankUserName,
                 DatenbankPassword};
}

void InGlobale(const Werte &werte)
{
    using namespace GlobaleDaten;
    DatenbankTyp = werte.typ;
    DatenbankPfad = werte.pfad;
    DatenbankName = werte.name;
    DatenbankHost = werte.host;
    DatenbankPort = werte.port;
    DatenbankUserName = werte.user;
    DatenbankPassword = werte.password;
}

} // namespace Verbindungsdatei
