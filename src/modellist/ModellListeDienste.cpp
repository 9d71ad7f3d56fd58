/*
 * Keeps the program's single services record, made on first call.
 */
#include "ModellListeDienste.h"

namespace ModellListe {

ModellListeDienste &Dienste()
{
    static ModellListeDienste dienste;
    return dienste;
}

} // namespace ModellListe
