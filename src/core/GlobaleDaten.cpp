#include "GlobaleDaten.h"

namespace GlobaleDaten {

bool ForceQuit = false;
bool AutoBeenden = false;
bool FensterStatusSpeichern = false;
bool DebugAusgeben = false;

int DatenbankTyp = 0;
QString DatenbankPfad;
QString DatenbankName;
QString DatenbankHost;
int DatenbankPort = 0;
QString DatenbankUserName;
QString DatenbankPassword;

QString PrefOrdner;

QString ProgName()
{
    return QStringLiteral("Mac-Quil");
}

QString PrefDateiName()
{
    return QStringLiteral("Mac-Quil (Pref.)");
}

QString LeerEintrag()
{
    return QStringLiteral("_Leer_");
}

} // namespace GlobaleDaten
