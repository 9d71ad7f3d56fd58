/*
 * Defines the program-wide variables declared in the header with their start values, the localized
 * constants and the two update-server addresses. Each constant is a function that looks its text
 * up through Lokalisiert and falls back to the English text given here. QuilVersionLink and
 * QuilLink both pass through AufServer, which checks the configured server and appends a fixed
 * path to it.
 */
#include "GlobaleDaten.h"

#include "Lokalisierung.h"

#include <QRegularExpression>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace GlobaleDaten {

int DatenbankTyp = 0;
QString DatenbankPfad;
QString DatenbankName;
QString DatenbankHost;
int DatenbankPort = 0;
QString DatenbankUserName;
QString DatenbankPassword;

QHash<QString, QString> KategorienPuffer;
QHash<QString, QString> VorgabePuffer;

bool ForceQuit = false;
bool AutoBeenden = true;
bool FensterStatusSpeichern = false;
bool UpdateManuell = false;
bool HelpAvailable = false;
bool DokuAvailable = false;
bool DebugAusgeben = false;

QString PrefOrdner;
double LastUniqueID = 0;
QStringList SchriftArten;

Farbe Weiss;
Farbe HellRot;
Farbe Rot;
Farbe HellGelb;
Farbe HellGrau;
Farbe Blau;
Farbe Schwarz;

// The name is both the function's name and, through #name, part of the lookup key:
// MQ_KONSTANTE(ProgName, ...) looks up "GlobaleDaten.ProgName".
#define MQ_KONSTANTE(name, text) \
    QString name() { return Lokalisiert("GlobaleDaten." #name, QStringLiteral(text)); }

MQ_KONSTANTE(ProgName, "Mac-Quil")
MQ_KONSTANTE(PrefDateiName, "Mac-Quil (Pref.)")
MQ_KONSTANTE(Variante, "English")
// The maker's addresses; the ".example" domain keeps a build without its own
// addresses from sending anything anywhere.
MQ_KONSTANTE(MacQuilURL, "https://www.zandevo.example/Seiten/Englisch/MacQuilE.htm")
MQ_KONSTANTE(ZandevoURL, "https://www.zandevo.example/index.htm")
MQ_KONSTANTE(ZandevoSMTP, "mailto:info@zandevo.example?subject=Mac-Quil")
MQ_KONSTANTE(QuilDatei, "Mac-Quil.zip")
MQ_KONSTANTE(GraphikMonate, ",Feb.,Mar.,Apr.,Mai,Jun.,Jul.,Aug.,Sep.,Oct.,Nov.,Dec.")
MQ_KONSTANTE(GewichtEinheiten, "t,kg,lb,g")
MQ_KONSTANTE(GewichtFaktoren, "1000,1,0.45359237,0.001")
MQ_KONSTANTE(LeistungEinheiten, "kW,hp,hpi,W,kpm/s,kcal/h")
MQ_KONSTANTE(HilfeDatei, "Help.vv")
MQ_KONSTANTE(DokuDatei, "User guide.pdf")
MQ_KONSTANTE(DokumentenArten, "URL;File;Picture;Notice")
MQ_KONSTANTE(LeerEintrag, "_Leer_")

#undef MQ_KONSTANTE

namespace {

QString AufServer(const QString &server, QStringView pfad)
{
    // StrictMode makes badly formed input an invalid URL, which the isValid test below turns away.
    QUrl url(server.trimmed(), QUrl::StrictMode);
    const QString schema = url.scheme().toLower();
    // Plain http only to this computer itself (a test server): whoever sits
    // on the network must not be able to answer in the server's place.
    const QString host = url.host();
    // Loopback counts as local in three spellings: the name localhost, the IPv6 address ::1 and
    // any four-part 127.x.x.x address.
    const bool hier = host.compare(u"localhost", Qt::CaseInsensitive) == 0 || host == u"::1"
        || QRegularExpression(u"^127(\\.[0-9]{1,3}){3}$"_s).match(host).hasMatch();
    // A query or fragment is refused because the path set below would be joined to an address that
    // still carried it.
    if (!url.isValid() || (schema != u"https" && !(schema == u"http" && hier)) || url.host().isEmpty()
        || url.hasQuery() || url.hasFragment())
        return {};
    QString basis = url.path();
    // Every trailing slash goes, so the slash that starts pfad is never doubled.
    while (basis.endsWith(u'/'))
        basis.chop(1);
    url.setPath(basis + pfad);
    return url.toString();
}

} // namespace

QString QuilVersionLink(const QString &server)
{
    return AufServer(server, u"/Seiten/QuilVersion.txt");
}

QString QuilLink(const QString &server)
{
    return AufServer(server, u"/Media/Programme/MacQuil.zip");
}

bool VarianteDeutsch()
{
    return Variante().compare(u"Deutsch", Qt::CaseInsensitive) == 0;
}

} // namespace GlobaleDaten
