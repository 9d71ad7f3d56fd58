// What OK writes of the three settings pages, as data: one row per setting
// in writing order, with its group, the control (or window value) it comes
// from, how its value is read and the store's setter. A group is written
// whole when its page was changed, and not at all otherwise; a switch of the
// user's own only when the user chose it.
#include "VoreinMenue.h"

#include "core/GlobaleDaten.h"
#include "sql/TransactionScope.h"
#include "db/Voreinstellungen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// Benutzer: a switch of the user's own, written only when the user chose it.
enum class Gruppe { Allgemein, Ausgabe, Export, Benutzer };

enum class Wert {
    Text,       // the field's text
    Zahl,       // the number at the start of the field's text
    Index,      // the pop-up's selected row (-1 without one)
    IndexPlus1, // the selected row + 1
    PopWert,    // the selected row's text, else the first row's
    Schrift,    // the selected row's text; nothing written without one
    Groesse,    // the number at the start of the selected row ("System" gives 0)
    Zustand,    // the check box
    Farbe,      // the colour chosen in the window
    Pfad,       // the backup folder chosen in the window
};

using Setzer = void (*)(Voreinstellungen &, const QVariant &);

struct Schreibzeile {
    Gruppe gruppe;
    const char *quelle;
    Wert wert;
    Setzer setze;
};

#define MQ_TEXT(f) [](Voreinstellungen &v, const QVariant &w) { v.f(w.toString()); }
#define MQ_ZAHL(f) [](Voreinstellungen &v, const QVariant &w) { v.f(w.toInt()); }
#define MQ_SCHALTER(f) [](Voreinstellungen &v, const QVariant &w) { v.f(w.toBool()); }

const Schreibzeile Schreibtabelle[] = {
    {Gruppe::Allgemein, "TausenderTrenn", Wert::Text, MQ_TEXT(SetWaehrungTausender)},
    {Gruppe::Allgemein, "Vorkomma", Wert::Text, MQ_TEXT(SetWaehrungVor)},
    {Gruppe::Allgemein, "KommaTrenn", Wert::Text, MQ_TEXT(SetWaehrungTrenn)},
    {Gruppe::Allgemein, "Nachkomma", Wert::Text, MQ_TEXT(SetWaehrungNach)},
    {Gruppe::Allgemein, "NachkommaStellen", Wert::Text, MQ_TEXT(SetWaehrungNachstellen)},
    {Gruppe::Allgemein, "Datumformat", Wert::Index, MQ_ZAHL(SetDatumFormat)},
    {Gruppe::Allgemein, "LaengeModell", Wert::PopWert, MQ_TEXT(SetLaengeModellEinheit)},
    {Gruppe::Allgemein, "LaengeOrg", Wert::PopWert, MQ_TEXT(SetLaengeOriginalEinheit)},
    {Gruppe::Allgemein, "Leistung", Wert::PopWert, MQ_TEXT(SetLeistungEinheit)},
    {Gruppe::Allgemein, "Gewicht", Wert::PopWert, MQ_TEXT(SetGewichtEinheit)},
    {Gruppe::Allgemein, "Anzug", Wert::PopWert, MQ_TEXT(SetAnzugEinheit)},
    {Gruppe::Allgemein, "Geschwindigkeit", Wert::PopWert, MQ_TEXT(SetGeschwindigkeitEinheit)},
    {Gruppe::Allgemein, "Backup", Wert::Index, MQ_ZAHL(SetDatensicherung)},
    {Gruppe::Allgemein, "OrdnerCheck", Wert::Zustand, MQ_SCHALTER(SetBackupOrdner)},
    {Gruppe::Allgemein, "BackupOrdnerPfad", Wert::Pfad, MQ_TEXT(SetBackupOrdnerPfad)},
    {Gruppe::Allgemein, "MaxBackup", Wert::Zahl, MQ_ZAHL(SetMaxBackup)},
    {Gruppe::Benutzer, "UpdateCheck", Wert::Zustand, MQ_SCHALTER(SetAutoUpdate)},
    {Gruppe::Allgemein, "AutoSpeichern", Wert::Zustand, MQ_SCHALTER(SetAutoSpeichern)},
    {Gruppe::Allgemein, "AutoSeriennummer", Wert::Zustand, MQ_SCHALTER(SetAutoSeriennummer)},
    {Gruppe::Allgemein, "IPPort", Wert::Text, MQ_TEXT(SetPort)},

    {Gruppe::Ausgabe, "SchriftArtBildschirm", Wert::Schrift, MQ_TEXT(SetSchriftArtBildschirm)},
    {Gruppe::Ausgabe, "SchriftGroesseBildschirm", Wert::Groesse, MQ_ZAHL(SetSchriftGroesseBildschirm)},
    {Gruppe::Ausgabe, "ListHintergrund", Wert::Zustand, MQ_SCHALTER(SetListHintergrund)},
    {Gruppe::Ausgabe, "ListenFarbe", Wert::Farbe,
     [](Voreinstellungen &v, const QVariant &w) { v.SetListFarbe(w.value<QColor>()); }},
    {Gruppe::Ausgabe, "SchriftArtDrucker", Wert::Schrift, MQ_TEXT(SetSchriftArtDrucker)},
    {Gruppe::Ausgabe, "SchriftGroesseDrucker", Wert::Groesse, MQ_ZAHL(SetSchriftGroesseDrucker)},
    {Gruppe::Ausgabe, "SchriftArtDialoge", Wert::Schrift, MQ_TEXT(SetSchriftArtDialoge)},
    {Gruppe::Ausgabe, "SchriftGroesseDialoge", Wert::Groesse, MQ_ZAHL(SetSchriftGroesseDialoge)},
    {Gruppe::Ausgabe, "FeldHoeheDialoge", Wert::Index, MQ_ZAHL(SetFeldHoeheDialoge)},
    {Gruppe::Ausgabe, "ControlHoeheDialoge", Wert::Index, MQ_ZAHL(SetControlHoeheDialoge)},
    {Gruppe::Ausgabe, "DruckPDF", Wert::Zustand, MQ_SCHALTER(SetDruckenPDF)},
    {Gruppe::Benutzer, "DruckCUPS", Wert::Zustand, MQ_SCHALTER(SetDruckenCUPS)},

    {Gruppe::Export, "SteckbriefSeiten", Wert::Zustand, MQ_SCHALTER(SetSteckbriefSeite)},
    {Gruppe::Export, "SteckbriefTrenn", Wert::Zustand, MQ_SCHALTER(SetSteckbriefTrenn)},
    {Gruppe::Export, "SteckbriefTitel", Wert::Zustand, MQ_SCHALTER(SetSteckbriefTitel)},
    {Gruppe::Export, "BildergroesseVon", Wert::IndexPlus1, MQ_ZAHL(SetSteckbriefBildGroesseVon)},
    {Gruppe::Export, "BildergroesseBis", Wert::IndexPlus1, MQ_ZAHL(SetSteckbriefBildGroesseBis)},
    {Gruppe::Export, "HTMLUebersicht", Wert::Text, MQ_TEXT(SetHTMLUebersicht)},
    {Gruppe::Export, "HTMLHistorie", Wert::Text, MQ_TEXT(SetHTMLHistorie)},
    {Gruppe::Export, "HTMLErsatz", Wert::Text, MQ_TEXT(SetHTMLErsatz)},
    {Gruppe::Export, "HTMLFunktionen", Wert::Text, MQ_TEXT(SetHTMLFunktionen)},
    {Gruppe::Export, "HTMLZug", Wert::Text, MQ_TEXT(SetHTMLZugbildung)},
    {Gruppe::Export, "HTMLLeben", Wert::Text, MQ_TEXT(SetHTMLLeben)},
    {Gruppe::Export, "HTMLNotiz", Wert::Text, MQ_TEXT(SetHTMLNotiz)},
    {Gruppe::Export, "HTMLVorschauHoehe", Wert::Zahl, MQ_ZAHL(SetHTMLVorschauHoehe)},
    {Gruppe::Export, "TitelExport", Wert::Zustand, MQ_SCHALTER(SetTitelExportieren)},
    {Gruppe::Export, "ExportTrenn", Wert::Index, MQ_ZAHL(SetExportTrenn)},
};

#undef MQ_TEXT
#undef MQ_ZAHL
#undef MQ_SCHALTER

std::optional<QVariant> LeseWert(const VoreinMenue &fenster, const Schreibzeile &z)
{
    const QString name = QString::fromLatin1(z.quelle);
    switch (z.wert) {
    case Wert::Text: return fenster.Feld(name)->text();
    case Wert::Zahl: return FuehrendeZahl(fenster.Feld(name)->text());
    case Wert::Index: return fenster.Pop(name)->currentIndex();
    case Wert::IndexPlus1: return fenster.Pop(name)->currentIndex() + 1;
    case Wert::PopWert: return VoreinMenue::GetPopWert(fenster.Pop(name));
    case Wert::Schrift:
        if (fenster.Pop(name)->currentIndex() < 0)
            return std::nullopt;
        return fenster.Pop(name)->currentText();
    case Wert::Groesse: return FuehrendeZahl(fenster.Pop(name)->currentText());
    case Wert::Zustand: return fenster.Check(name)->isChecked();
    case Wert::Farbe: return QVariant::fromValue(fenster.ListenFarbe());
    case Wert::Pfad: return fenster.BackupOrdnerPfad();
    }
    return std::nullopt;
}

} // namespace

bool VoreinMenue::SchreibeGruppen(TransactionScope &scope)
{
    Voreinstellungen &v = *GlobaleDaten::VorEin;
    const auto geaendert = [this](const Schreibzeile &z) {
        switch (z.gruppe) {
        case Gruppe::Allgemein: return m_dirty.allgemein;
        case Gruppe::Ausgabe: return m_dirty.ausgabe;
        case Gruppe::Export: return m_dirty.export_;
        case Gruppe::Benutzer: return BenutzerGewaehlt(QString::fromLatin1(z.quelle));
        }
        return false;
    };
    for (const Schreibzeile &z : Schreibtabelle) {
        if (!geaendert(z))
            continue;
        const std::optional<QVariant> wert = LeseWert(*this, z);
        if (!wert)
            continue;
        z.setze(v, *wert);
        if (scope.check())
            return false;
    }
    return true;
}
