// The model editor's input checks and change tracking: which group each
// control marks changed, the tests of the 24 validated fields with their
// colours, the hint line and the OK button, formulas in money and number
// fields, the pick lists with their default-value editor, the Info buttons,
// and the calendar and unit converter beside their fields. The window loads
// and saves; it reads here which groups changed.
#pragma once

#include "modeleditor/EditorZugang.h"
#include "modeleditor/ModellDatensatz.h"

#include <QHash>
#include <QString>

#include <array>
#include <functional>

class QComboBox;
enum class VorgabeArt;

// Validity flags (ending in OK), changed flags (ending in Dirty) and formula
// texts (ending in Formel); a new window starts with every value at its
// initial one.
struct PruefZustand {
    bool KatalogPreisOK = false;
    bool KaufPreisOK = false;
    bool VerkaufsPreisOK = false;
    bool AnzahlOK = false;
    bool KaufDatumOK = false;
    bool VerkaufsDatumOK = false;
    bool LaengeOK = false;
    bool AktWertOK = false;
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
    bool EingabeTesten = false; // input marks its group changed and is tested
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

class EingabePruefung
{
public:
    // The window, what follows the OK button's state (the step buttons),
    // and the page keys a text field hands on (true when taken).
    struct Zugang : ModellEditor::FensterZugang {
        std::function<void()> okGesetzt;
        std::function<bool(int taste)> blaettern;
    };

    // Registers the handlers of the fields, pick lists, formula fields,
    // calendar, unit and Info buttons.
    explicit EingabePruefung(Zugang zugang);

    PruefZustand &Zustand() { return m_z; }

    // Marks the group changed while input is tracked.
    void SetzeDirty(bool &gruppe);
    void SetzeDirty(ModellEditor::Gruppe gruppe);
    // Whether a group, the note aside, or the note changed; the marks
    // cleared after a load or save.
    bool IstGeaendert() const;
    void SetzeUnveraendert();
    // Every field valid and without a formula (the window opens), and no
    // formula (another model is shown).
    void SetzeGueltig();
    void LoescheFormeln();

    // Tests every validated field; DimOK colours them, says why the first
    // refused date is refused, and enables OK when all are valid.
    void Testen();
    void DimOK();
    // The Info buttons follow their pick lists.
    void DimInfo();
    static void SetzePopup(int index, QComboBox *pop);

private:
    void RegistriereFelder();
    void RegistriereFormel(const char *feld);
    void RegistrierePopups();
    void RegistriereHilfsfenster();
    void RegistriereInfo();
    bool AllesGueltig();
    void VerwalteVorgaben(QComboBox *liste, VorgabeArt art, ModellEditor::Gruppe gruppe);

    Zugang m_zugang;
    PruefZustand m_z;
    QHash<const QComboBox *, int> m_popZeile; // each pick list's last row of a value
    bool m_setztFormel = false;               // a formula's result is being written
};
