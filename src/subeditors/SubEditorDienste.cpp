/*
 * Connects the model editor to the record editors of its four lists and to the link and note
 * dialogs. Each ModellListe maps to the singleton of one editor class, which is opened for a new
 * or an existing record, looked up when open, or closed. Model callbacks live in one shared
 * ModellEltern, and ElternImModell's lambdas read it on every call. So callbacks the application
 * assigns later also reach editors that were built earlier.
 */
#include "SubEditorDienste.h"

#include "ErsatzteilBearbeiten.h"
#include "FunktionBearbeiten.h"
#include "HistorieBearbeiten.h"
#include "LebenBearbeiten.h"
#include "NotizBearbeiten.h"
#include "URLEingabe.h"
#include "ZugBearbeiten.h"

#include "widgets/WidgetEinstellungen.h"

using namespace Qt::Literals::StringLiterals;

namespace SubEditoren {

ModellEltern &Modell()
{
    // A function-local static, built on the first call and shared by every caller; its four
    // callbacks stay empty until the application assigns them.
    static ModellEltern eltern;
    return eltern;
}

ElternListe ElternImModell(ModellListe liste)
{
    // Each lambda captures only the list and looks up Modell() at call time; an empty callback
    // gives an empty ID, a count of 0, or no call at all.
    return {[liste](int zeile) { return Modell().id ? Modell().id(liste, zeile) : QString(); },
            [liste] { return Modell().anzahl ? Modell().anzahl(liste) : 0; },
            [] {
                if (Modell().aktualisiere)
                    Modell().aktualisiere();
            },
            [] {
                if (Modell().geschlossen)
                    Modell().geschlossen();
            }};
}

namespace {

// Maps each of the four lists to its editor's singleton; nullptr is reached only for a value
// outside the four enumerators.
DatensatzEditor *Instanz(ModellListe liste)
{
    switch (liste) {
    case ModellListe::Historie:
        return HistorieBearbeiten::Instanz();
    case ModellListe::Funktionen:
        return FunktionBearbeiten::Instanz();
    case ModellListe::Leben:
        return LebenBearbeiten::Instanz();
    case ModellListe::Zug:
        return ZugBearbeiten::Instanz();
    }
    return nullptr;
}

} // namespace

void OeffneEinfuegen(ModellListe liste, const QString &modellId)
{
    DatensatzEditor *editor = Instanz(liste);
    // The editor is hidden before it is prepared for the new record, so one already on screen is
    // reset out of sight and then shown again.
    editor->hide();
    editor->SetzeEinfuegen(modellId);
    editor->show();
}

void OeffneAendern(ModellListe liste, const QString &id, int zeile)
{
    DatensatzEditor *editor = Instanz(liste);
    // An editor already showing a record (a double-click on another row)
    // stays where it is; a new one is built hidden anyway.
    editor->SetzeAendern(id, zeile);
    editor->show();
    // Raising and activating brings an editor that was already open in front of the model editor.
    editor->raise();
    editor->activateWindow();
}

DatensatzEditor *Offen(ModellListe liste)
{
    switch (liste) {
    case ModellListe::Historie:
        return HistorieBearbeiten::Offen();
    case ModellListe::Funktionen:
        return FunktionBearbeiten::Offen();
    case ModellListe::Leben:
        return LebenBearbeiten::Offen();
    case ModellListe::Zug:
        return ZugBearbeiten::Offen();
    }
    return nullptr;
}

DatensatzEditor *Offen(const QString &name)
{
    // Unlike the list lookup, this one also covers the spare-part editor; names compare without
    // case, so "zug" finds the train editor.
    const EditorArt *arten[] = {&HistorieBearbeiten::Beschreibung, &ErsatzteilBearbeiten::Beschreibung,
                                &FunktionBearbeiten::Beschreibung, &LebenBearbeiten::Beschreibung,
                                &ZugBearbeiten::Beschreibung};
    for (const EditorArt *art : arten)
        if (name.compare(QString::fromUtf16(art->name), Qt::CaseInsensitive) == 0)
            return DatensatzEditor::Offen(*art);
    return nullptr;
}

bool LinkDialog(QWidget *parent, QString &titel, QString &url, QString &text)
{
    URLEingabe dialog(parent);
    // The result of exec is not used: GetWerte reports OK through the dialog's own flag.
    dialog.exec();
    return dialog.GetWerte(titel, url, text);
}

bool NotizDialog(QWidget *parent, QString &titel, QString &plainText, QString &styledText)
{
    NotizBearbeiten dialog(parent);
    // Presets only when some text is given, so a new note starts from the dialog's own defaults.
    if (!titel.isEmpty() || !plainText.isEmpty() || !styledText.isEmpty())
        dialog.SetWerte(titel, plainText, styledText);
    dialog.exec();
    return dialog.GetWerte(titel, plainText, styledText);
}

bool IstOffen(const QString &name)
{
    WidgetEinstellungen *einstellungen = WidgetDienste::Einstellungen();
    // Without settings the answer is false; the keys are the name plus "Einfuegen" or "Aendern",
    // e.g. "ZugEinfuegen".
    return einstellungen
           && (einstellungen->IstOffen(name + u"Einfuegen"_s) || einstellungen->IstOffen(name + u"Aendern"_s));
}

void SchliesseAlle()
{
    // The spare-part editor first: the history editor would close it anyway.
    DatensatzEditor *editoren[] = {ErsatzteilBearbeiten::Offen(), HistorieBearbeiten::Offen(),
                                   FunktionBearbeiten::Offen(), LebenBearbeiten::Offen(), ZugBearbeiten::Offen()};
    // Offen gives nullptr for an editor that is not open, and those are skipped.
    for (DatensatzEditor *editor : editoren)
        if (editor)
            editor->close();
}

} // namespace SubEditoren
