// The model editor's private state on which loading, checking and saving
// work: validity flags (ending in OK), changed flags (ending in Dirty),
// formula texts (ending in Formel) and the model's ID.
// A new window starts with every value at its initial one.
#pragma once

#include <QString>

#include <array>

struct ModellBearbeitenZustand {
    bool Aendern = false;
    bool KatalogPreisOK = false;
    bool KaufPreisOK = false;
    bool VerkaufsPreisOK = false;
    bool AnzahlOK = false;
    bool KaufDatumOK = false;
    bool VerkaufsDatumOK = false;
    bool LaengeOK = false;
    bool AktWertOK = false;
    QString ModellID;
    qint32 ListIndex = 0;
    bool LuepOK = false;
    bool LeistungOK = false;
    bool GewichtOK = false;
    bool AnzugOK = false;
    bool AbnahmeOK = false;
    bool AusmusterungOK = false;
    bool VerschrottungOK = false;
    bool ErstBaujahrOK = false;
    bool LetztBaujahrOK = false;
    std::array<bool, 4> HoechstOK{}; // elements 1 to 3; 0 is not used
    bool NotizDirty = false;
    bool EingabeTesten = false;
    bool ErstProduktJahrOK = false;
    bool LetztProduktJahrOK = false;
    bool AllgemeinDirty = false;
    bool ModellDirty = false;
    bool OriginalDirty = false;
    QString KatalogPreisFormel;
    QString LaengeFormel;
    QString KaufPreisFormel;
    QString AktuellerWertFormel;
    QString VerkaufsPreisFormel;
    QString GewichtFormel;
    QString LeistungFormel;
    QString LuepFormel;
    QString AnzugFormel;
    std::array<QString, 4> HoechstFormel; // elements 1 to 3
    bool BaujahrOK = false;
    bool ZStellungOK = false;

    // The 21 Boolean validity flags (HoechstOK apart).
    std::array<bool *, 21> Gueltigkeiten()
    {
        return {&KatalogPreisOK, &KaufPreisOK,       &VerkaufsPreisOK,   &AnzahlOK,          &KaufDatumOK,
                &VerkaufsDatumOK, &LaengeOK,         &AktWertOK,         &LuepOK,            &LeistungOK,
                &GewichtOK,       &AnzugOK,          &AbnahmeOK,         &AusmusterungOK,    &VerschrottungOK,
                &ErstBaujahrOK,   &LetztBaujahrOK,   &ErstProduktJahrOK, &LetztProduktJahrOK, &BaujahrOK,
                &ZStellungOK};
    }
    // The nine formula texts of single fields (HoechstFormel apart).
    std::array<QString *, 9> Formeln()
    {
        return {&KatalogPreisFormel,  &LaengeFormel,  &KaufPreisFormel, &AktuellerWertFormel, &VerkaufsPreisFormel,
                &GewichtFormel,       &LeistungFormel, &LuepFormel,     &AnzugFormel};
    }
};
