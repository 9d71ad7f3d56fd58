// The sync server's request parser and message codec on any bytes: no
// crash, no hang, bounded memory; a request split anywhere reads the same.
#include "sync/SyncAnfrage.h"
#include "sync/SyncFormat.h"
#include "sync/SyncPeerGrenzen.h"

#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

namespace {

// What a command does with its text before it reaches the database.
QString Zerlege(const QString &befehl)
{
    QString wort;
    QString parameter;
    SyncDirekt::TeileParamter(befehl, wort, parameter);
    SyncDirekt::ZeilenLeser leser(parameter);
    QStringView zeile;
    QString echo;
    while (leser.naechste(zeile)) {
        const SyncDirekt::ZeilenFelder felder(zeile);
        const QString id = felder.wert(u"ID");
        if (felder.wert(u"id") != SyncDirekt::GetTeilInhalt(zeile, u"id"))
            std::abort(); // the row index reads as the plain search does
        static const SyncDirekt::TagTabelle tags({u"id", u"datum", u"Preis"});
        const SyncDirekt::TabellenFelder nummern(zeile, tags);
        if (nummern.wert(0) != felder.wert(u"id") || nummern.wert(2) != felder.wert(u"preis")
            || nummern.vorhanden(1) != felder.vorhanden(u"datum"))
            std::abort(); // and so does the index by number
        SyncDirekt::SQLDate2Date(felder.wert(u"datum"));
        SyncDirekt::LeseGanzzahl(felder.wert(u"preis"));
        SyncDirekt::SQLKategorie2Kategorie(felder.wert(u"kategorie1"));
        SyncDirekt::SchreibeZeile(echo, u"id", id);
    }
    return "<KVX>"_L1 + echo + "</KVX>"_L1;
}

// Openings of many addresses at any pace: the count of them stays bounded,
// and an address opening no faster than allowed is in step while held.
void Oeffnungen(const uint8_t *data, size_t size)
{
    constexpr int proFenster = 3;
    constexpr qint64 fensterMs = 100;
    static SyncHttp::OeffnungsTakt takt;
    static qint64 jetzt = 0;
    for (size_t i = 0; i + 1 < size; i += 2) {
        jetzt += data[i] % 8;
        const QString adresse = QString::number((data[i] >> 3) * 256 + data[i + 1]);
        takt.oeffnet(adresse, jetzt, proFenster, fensterMs);
        if (takt.adressen() > SyncHttp::OeffnungsTakt::MaxAdressen)
            std::abort();
    }
    // A steady address, far apart in time from its last opening.
    jetzt += 2 * fensterMs;
    const bool gehalten = takt.oeffnet(QStringLiteral("ruhig"), jetzt, proFenster, fensterMs);
    if (gehalten && !takt.oeffnet(QStringLiteral("ruhig"), jetzt + fensterMs, proFenster, fensterMs))
        std::abort();
    // The address kept is in step however many others come and go.
    takt.behalte(QStringLiteral("stamm"));
    if (!takt.oeffnet(QStringLiteral("stamm"), jetzt, proFenster, fensterMs)
        || takt.adressen() > SyncHttp::OeffnungsTakt::MaxAdressen)
        std::abort();
}

// A body's rate over the last window on reads at any pace: never negative,
// the bytes just come always in it, and none once a whole window has passed
// without a read.
void Zufluesse(const uint8_t *data, size_t size)
{
    constexpr qint64 fensterMs = 400;
    SyncHttp::Zufluss zufluss;
    qint64 jetzt = size ? data[0] : 0;
    zufluss.beginne(jetzt, fensterMs);
    qint64 bytes = 0;
    for (size_t i = 0; i + 1 < size; i += 2) {
        jetzt += data[i] % 128;
        bytes += data[i + 1];
        zufluss.notiere(jetzt, bytes);
        const double rate = zufluss.rate(jetzt);
        if (!(rate >= 0) || rate < double(data[i + 1]) * 1000.0 / fensterMs)
            std::abort();
    }
    if (zufluss.rate(jetzt + fensterMs) != 0)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    SyncHttp::Anfrage ganz;
    ganz.fuettere(bytes);
    const qsizetype schnitt = size ? data[0] % (size + 1) : 0;
    SyncHttp::Anfrage geteilt;
    geteilt.fuettere(bytes.left(schnitt));
    geteilt.fuettere(bytes.mid(schnitt));
    if (ganz.stand() != geteilt.stand()
        || (ganz.stand() == SyncHttp::Anfrage::Stand::Fertig && ganz.text() != geteilt.text())
        || ganz.koerperEmpfangen() != geteilt.koerperEmpfangen())
        std::abort();
    // What the server weighs a waiting request by: a body still arriving is short of its length.
    if (ganz.stand() == SyncHttp::Anfrage::Stand::Unvollstaendig && ganz.kopfGelesen()
        && !(ganz.koerperEmpfangen() >= 0 && ganz.koerperEmpfangen() < ganz.koerperLaenge()))
        std::abort();

    static SyncHttp::BefehlsPuffer puffer(1 << 20);
    bool gelaufen = false;
    const auto antwort = puffer.bearbeite(ganz.text(), QStringLiteral("peer"), 0, [&gelaufen](const QString &befehl) {
        gelaufen = true;
        return Zerlege(befehl);
    });
    // The server makes a peer the companion by this: only when a command ran (this one never fails).
    if (antwort && SyncHttp::BefehlAusgefuehrt(ganz.text(), *antwort) != gelaufen)
        std::abort();
    if (antwort)
        SyncHttp::Antwort(*antwort);
    Zerlege(QString::fromUtf8(bytes));
    SyncDirekt::Date2SQLDate(SyncDirekt::SQLDate2Date(QString::fromLatin1(bytes)));
    Oeffnungen(data, size);
    Zufluesse(data, size);
    return 0;
}
