// The named settings of the preferences store: typed getters and setters
// over the rows of table Voreinstellung.
#include "Voreinstellungen.h"

#include "core/BenutzerEinstellungen.h"
#include "core/GlobaleDaten.h"
#include "core/Lokalisierung.h"
#include "core/Plattform.h"
#include "core/ZahlLesen.h"
#include "sql/Connection.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

using namespace Qt::StringLiterals;

namespace {

// The page setup and the backup folder are kept per platform in the same
// table, under this platform's number (Hilfsroutinen::GetTargetOS()).
// Earlier builds of this edition stored them under 3; those values still count.
constexpr int FruehereNummer = 3;

// Builds the stamp stored as DruckerOS: the platform number followed by "15", e.g. platform 3
// gives "315". GetPapierformat accepts the page setup only under the current platform's stamp or
// the one built from FruehereNummer.
QString plattformStempel(int plattform = Hilfsroutinen::GetTargetOS())
{
    return QString::number(plattform) + u"15";
}

// Fixed notation with no decimals, so counters are stored as whole numbers: 41.6 is written as
// "42".
QString zahlText(double wert)
{
    return QString::number(wert, 'f', 0);
}

// The number at the start of a stored counter, 0 when there is none.
double fuehrenderZaehler(const QString &text)
{
    return ZahlLesen::Zahl(text).value_or(0);
}

} // namespace

// Each definition macro is handed to a list macro from the header, which calls it once per setting
// with the method name, the row key and the default, giving one Get/Set pair. For text settings a
// stored row wins even when its text is empty; only a missing row falls back on the default. The
// HTML form differs only in taking its default through Lokalisiert under "Voreinstellungen.Res"
// plus the name. Numbers read the leading number of the row and are stored with QString::number.
#define MQ_DEFINITION_TEXT(name, key, standard) \
    QString Voreinstellungen::Get##name() \
    { \
        QString wert; \
        return LadeFeld(QStringLiteral(key), wert) ? wert : QStringLiteral(standard); \
    } \
    void Voreinstellungen::Set##name(const QString &wert) { SpeichereFeld(QStringLiteral(key), wert); }
// The switches below are stored as "1" or "0", and any other stored text reads as off; counters
// read 0 when the row or its leading number is missing. A user switch takes the user's own value
// first. Otherwise, with a usable user file, a switch whose default is on stays on unless the
// collection row exists with a value other than "1", and a switch whose default is off stays off
// whatever the collection row says.
MQ_TEXT_EINSTELLUNGEN(MQ_DEFINITION_TEXT)
#undef MQ_DEFINITION_TEXT

#define MQ_DEFINITION_HTML(name, key, standard) \
    QString Voreinstellungen::Get##name() \
    { \
        QString wert; \
        return LadeFeld(QStringLiteral(key), wert) ? wert \
                                                   : Lokalisiert("Voreinstellungen.Res" #name, QStringLiteral(standard)); \
    } \
    void Voreinstellungen::Set##name(const QString &wert) { SpeichereFeld(QStringLiteral(key), wert); }
MQ_HTML_EINSTELLUNGEN(MQ_DEFINITION_HTML)
#undef MQ_DEFINITION_HTML

#define MQ_DEFINITION_ZAHL(name, key, standard) \
    int Voreinstellungen::Get##name() \
    { \
        QString wert; \
        return LadeFeld(QStringLiteral(key), wert) ? FuehrendeZahl(wert) : standard; \
    } \
    void Voreinstellungen::Set##name(int wert) { SpeichereFeld(QStringLiteral(key), QString::number(wert)); }
MQ_ZAHL_EINSTELLUNGEN(MQ_DEFINITION_ZAHL)
#undef MQ_DEFINITION_ZAHL

#define MQ_DEFINITION_SCHALTER(name, key, standard) \
    bool Voreinstellungen::Get##name() \
    { \
        QString wert; \
        return LadeFeld(QStringLiteral(key), wert) ? wert == u"1" : standard; \
    } \
    void Voreinstellungen::Set##name(bool wert) \
    { \
        SpeichereFeld(QStringLiteral(key), wert ? QStringLiteral("1") : QStringLiteral("0")); \
    }
MQ_SCHALTER_EINSTELLUNGEN(MQ_DEFINITION_SCHALTER)
#undef MQ_DEFINITION_SCHALTER

#define MQ_DEFINITION_ZAEHLER(name, key) \
    double Voreinstellungen::Get##name() \
    { \
        QString wert; \
        return LadeFeld(QStringLiteral(key), wert) ? fuehrenderZaehler(wert) : 0; \
    } \
    void Voreinstellungen::Set##name(double wert) { SpeichereFeld(QStringLiteral(key), zahlText(wert)); }
MQ_ZAEHLER_EINSTELLUNGEN(MQ_DEFINITION_ZAEHLER)
#undef MQ_DEFINITION_ZAEHLER

// The user's settings: the collection's row is read only to be shown
// beside the user's value, which it never replaces. While the user's file is
// not used, a switch not set in this run is off.
#define MQ_DEFINITION_BENUTZER_TEXT(name, key, standard) \
    QString Voreinstellungen::Get##name() \
    { \
        return BenutzerEinstellungen::Lese(QStringLiteral(key)).value_or(QStringLiteral(standard)); \
    } \
    void Voreinstellungen::Set##name(const QString &wert) { BenutzerEinstellungen::Schreibe(QStringLiteral(key), wert); } \
    std::optional<QString> Voreinstellungen::Sammlung##name() \
    { \
        QString wert; \
        return LadeFeld(QStringLiteral(key), wert) ? std::optional<QString>(wert) : std::nullopt; \
    }
MQ_BENUTZER_TEXTE(MQ_DEFINITION_BENUTZER_TEXT)
#undef MQ_DEFINITION_BENUTZER_TEXT

#define MQ_DEFINITION_BENUTZER_SCHALTER(name, key, standard) \
    bool Voreinstellungen::Get##name() \
    { \
        if (const auto eigener = BenutzerEinstellungen::Lese(QStringLiteral(key))) \
            return *eigener == u"1"; \
        if (!BenutzerEinstellungen::Verwendbar()) \
            return false; /* the user's choice is not known: nothing runs on its own */ \
        QString wert; \
        return standard && !(LadeFeld(QStringLiteral(key), wert) && wert != u"1"); \
    } \
    void Voreinstellungen::Set##name(bool wert) \
    { \
        BenutzerEinstellungen::Schreibe(QStringLiteral(key), wert ? QStringLiteral("1") : QStringLiteral("0")); \
    } \
    std::optional<bool> Voreinstellungen::Sammlung##name() \
    { \
        QString wert; \
        return LadeFeld(QStringLiteral(key), wert) ? std::optional<bool>(wert == u"1") : std::nullopt; \
    }
MQ_BENUTZER_SCHALTER(MQ_DEFINITION_BENUTZER_SCHALTER)
#undef MQ_DEFINITION_BENUTZER_SCHALTER

namespace {

// The user's settings file keeps a line "<collection name>=1" in this group
// for each collection this user switched phone sync on for.
const QString SyncGruppe = QStringLiteral("iOSSyncDirekt");
// The collection's own switch, kept for earlier versions and other users.
const QString SyncZeile = QStringLiteral("iOSSyncDirekt");

} // namespace

QString Voreinstellungen::SammlungsName()
{
    using namespace GlobaleDaten;
    if (DatenbankTyp == DbKind::PostgreSql || DatenbankTyp == DbKind::CubeSql)
        return (DatenbankTyp == DbKind::PostgreSql ? u"postgresql://"_s : u"cubesql://"_s)
               + DatenbankHost.trimmed().toLower() + u':' + QString::number(DatenbankPort) + u'/' + DatenbankName;
    if (DatenbankPfad.isEmpty())
        return {};
    const QFileInfo datei(DatenbankPfad);
    const QString echt = datei.canonicalFilePath();
    return echt.isEmpty() ? QDir::cleanPath(datei.absoluteFilePath()) : echt;
}

// Reads only the user's per-collection line, never the collection row, so a switch set by another
// user or an earlier version does not turn sync on here; without a collection name it is off.
bool Voreinstellungen::GetiOSSyncDirekt()
{
    const QString name = SammlungsName();
    return !name.isEmpty() && BenutzerEinstellungen::Lese(SyncGruppe, name) == u"1"_s;
}

// Writes the user's line when the collection has a name, and always writes the collection row too,
// which SammlungiOSSyncDirekt reports.
void Voreinstellungen::SetiOSSyncDirekt(bool wert)
{
    const QString text = wert ? u"1"_s : u"0"_s;
    if (const QString name = SammlungsName(); !name.isEmpty())
        BenutzerEinstellungen::Schreibe(SyncGruppe, name, text); // a file that refuses it keeps it for the run, said
    SpeichereFeld(SyncZeile, text);
}

// Only the collection's own row, nullopt when it was never written.
std::optional<bool> Voreinstellungen::SammlungiOSSyncDirekt()
{
    QString wert;
    return LadeFeld(SyncZeile, wert) ? std::optional<bool>(wert == u"1") : std::nullopt;
}

// The stored text may carry more than the number; this reads its leading number, with "2" when the
// row is missing.
int Voreinstellungen::GetWaehrungNachstellen()
{
    return FuehrendeZahl(GetWaehrungNachstellenText());
}

QString Voreinstellungen::GetWaehrungNachstellenText()
{
    QString wert;
    return LadeFeld(QStringLiteral("WaehrungNachstellen"), wert) ? wert : QStringLiteral("2");
}

void Voreinstellungen::SetWaehrungNachstellen(const QString &text)
{
    SpeichereFeld(QStringLiteral("WaehrungNachstellen"), text);
}

// A stored row wins; only a call that finds no row derives the format from the locale.
int Voreinstellungen::GetDatumFormat()
{
    QString wert;
    if (LadeFeld(QStringLiteral("DatumFormat"), wert))
        return FuehrendeZahl(wert);
    // Day first with "." or "/", else month first; kept from then on.
    const QString beispiel = QLocale().toString(QDate(2009, 11, 10), QLocale::ShortFormat);
    // Default 2; e.g. a short date "10.11.09" gives 0, "10/11/2009" gives 1, and "11/10/09" keeps
    // 2.
    QString format = QStringLiteral("2");
    if (beispiel.left(2) == u"10" && beispiel.mid(2, 1) == u".")
        format = QStringLiteral("0");
    else if (beispiel.left(2) == u"10" && beispiel.mid(2, 1) == u"/")
        format = QStringLiteral("1");
    SpeichereFeld(QStringLiteral("DatumFormat"), format);
    return FuehrendeZahl(format);
}

void Voreinstellungen::SetDatumFormat(int format)
{
    SpeichereFeld(QStringLiteral("DatumFormat"), QString::number(format));
}

// Maps the stored index to its separator; any index outside 0 to 3 gives an empty string.
QString Voreinstellungen::GetExportTrennZeichen()
{
    switch (GetExportTrenn()) {
    case 0:
        return QStringLiteral(";");
    case 1:
        return QStringLiteral(",");
    case 2:
        return QStringLiteral("\t");
    case 3:
        return QStringLiteral(" ");
    default:
        return {};
    }
}

// A page setup is accepted only when its length matches the length saved with it, e.g. a stored
// "214" needs a 214-character text. With no length row at all, any text passes.
bool Voreinstellungen::isPapierformatOK(const QString &text)
{
    QString laenge;
    return !LadeFeld(QStringLiteral("PapierformatPruef"), laenge) || FuehrendeZahl(laenge) == text.size();
}

// Empty when the setup was saved on another platform, when no setup row exists, or when its length
// check fails.
QString Voreinstellungen::GetPapierformat()
{
    const QString stempel = GetDruckerOS();
    if (stempel.compare(plattformStempel(), Qt::CaseInsensitive) != 0
        && stempel.compare(plattformStempel(FruehereNummer), Qt::CaseInsensitive) != 0)
        return {};
    QString text;
    if (!LadeFeld(QStringLiteral("Papierformat"), text))
        return {};
    return isPapierformatOK(text) ? text : QString();
}

// Writes text, length and platform stamp together, so the next GetPapierformat on this platform
// finds all three matching.
void Voreinstellungen::SetPapierformat(const QString &text)
{
    SpeichereFeld(QStringLiteral("Papierformat"), text);
    SpeichereFeld(QStringLiteral("PapierformatPruef"), QString::number(text.size()));
    SetDruckerOS(plattformStempel());
}

// A missing row gives 237,243,254. Each part is masked to 0 to 255, so a stored "300,10,5" gives
// red 44; a missing part is passed on as an empty string.
QColor Voreinstellungen::GetListFarbe()
{
    QString text;
    if (!LadeFeld(QStringLiteral("ListFarbe"), text))
        return QColor(237, 243, 254);
    const QStringList felder = text.split(u',');
    return QColor(FuehrendeZahl(felder.value(0)) & 0xff, FuehrendeZahl(felder.value(1)) & 0xff,
                  FuehrendeZahl(felder.value(2)) & 0xff);
}

// Stored as decimal "r,g,b", the form GetListFarbe splits at ",".
void Voreinstellungen::SetListFarbe(const QColor &farbe)
{
    SpeichereFeld(QStringLiteral("ListFarbe"),
                  QStringLiteral("%1,%2,%3").arg(farbe.red()).arg(farbe.green()).arg(farbe.blue()));
}

// The four values sit in the rows UHelpFenster 1 to 4 in the order width, height, top, left. Each
// missing row falls back on its own default: 600, 350, 80, 50.
void Voreinstellungen::GetHilfePositionen(int &width, int &height, int &top, int &left)
{
    const std::pair<int *, int> werte[] = {{&width, 600}, {&height, 350}, {&top, 80}, {&left, 50}};
    for (int index = 1; index <= 4; ++index) {
        QString text;
        const auto &[ziel, standard] = werte[index - 1];
        *ziel = LadeFeld(QStringLiteral("UHelpFenster"), index, text) ? FuehrendeZahl(text) : standard;
    }
}

// Same indexes 1 to 4 and order as GetHilfePositionen.
void Voreinstellungen::SetHilfePositionen(int width, int height, int top, int left)
{
    const int werte[] = {width, height, top, left};
    for (int index = 1; index <= 4; ++index)
        SpeichereFeld(QStringLiteral("UHelpFenster"), index, QString::number(werte[index - 1]));
}

// Numbered entry n; without a row the default is the localized "URL " plus n, e.g. "URL 3".
QString Voreinstellungen::GetWebFetchName(int n)
{
    QString text;
    return LadeFeld(QStringLiteral("WebFetchName"), n, text) ? text : ResURL() + QString::number(n);
}

void Voreinstellungen::SetWebFetchName(int n, const QString &text)
{
    SpeichereFeld(QStringLiteral("WebFetchName"), n, text);
}

QString Voreinstellungen::GetWebFetchURL(int n)
{
    QString text;
    return LadeFeld(QStringLiteral("WebFetchURL"), n, text) ? text : QStringLiteral("http://");
}

void Voreinstellungen::SetWebFetchURL(int n, const QString &text)
{
    SpeichereFeld(QStringLiteral("WebFetchURL"), n, text);
}

QString Voreinstellungen::GetKategorienName(int n)
{
    QString text;
    // Without a row, ResKategorie() plus n.
    return LadeFeld(QStringLiteral("KategorienName"), n, text) ? text : ResKategorie() + QString::number(n);
}

void Voreinstellungen::SetKategorienName(int n, const QString &text)
{
    // The names are joined with ";" and "," in lists and addresses.
    QString name = text;
    // E.g. "Dampf; Diesel, neu" is stored as "Dampf Diesel neu".
    name.remove(u';').remove(u',');
    SpeichereFeld(QStringLiteral("KategorienName"), n, name);
}

// The path saved under this platform's number wins. A path under FruehereNummer is read only when
// none exists, and SetBackupOrdnerPfad writes only the current platform's row.
QString Voreinstellungen::GetBackupOrdnerPfad()
{
    QString pfad;
    if (LadeFeld(QStringLiteral("BackupOrdnerPfad"), Hilfsroutinen::GetTargetOS(), pfad))
        return pfad;
    return LadeFeld(QStringLiteral("BackupOrdnerPfad"), FruehereNummer, pfad) ? pfad : QString();
}

void Voreinstellungen::SetBackupOrdnerPfad(const QString &pfad)
{
    SpeichereFeld(QStringLiteral("BackupOrdnerPfad"), Hilfsroutinen::GetTargetOS(), pfad);
}

// True only while the row ListSchriftArtBildschirm does not exist; its value is never read.
bool Voreinstellungen::LinuxDialogeEingestellt()
{
    QString wert;
    return !LadeFeld(QStringLiteral("ListSchriftArtBildschirm"), wert);
}

QString Voreinstellungen::ResURL()
{
    return Lokalisiert("Voreinstellungen.ResURL", QStringLiteral("URL "));
}

QString Voreinstellungen::ResKategorie()
{
    return Lokalisiert("Voreinstellungen.ResKategorie", QStringLiteral("Categorie "));
}
