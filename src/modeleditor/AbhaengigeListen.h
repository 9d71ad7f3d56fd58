// The model editor's four lists of dependent records (history, functions,
// life cycle, marshaling): filling them from one select each, their buttons
// and keys, the context menu, inserting and changing through the record
// editors, deleting, copying and pasting records, and the column widths of
// the editor's lists under its window key.
#pragma once

#include "modeleditor/EditorZugang.h"
#include "modeleditor/ModellEditorDienste.h"

#include <QHash>
#include <QStringList>

#include <array>

class CopyListe;
class QFont;
class QKeyEvent;

class AbhaengigeListen
{
public:
    // The window, and the model list and the evaluation windows refreshed
    // after a copy that changes what they show.
    struct Zugang : ModellEditor::DatenZugang {
        std::function<void()> aktualisiereFenster;
    };

    // Registers the handlers of the lists, their buttons and the wait cursor's timer.
    explicit AbhaengigeListen(Zugang zugang);

    // Rebuild a list for the model's ID; ErstelleAlleListen rebuilds all four,
    // their buttons set once at the end.
    void ErstelleListe(ModellEditor::ListenArt art);
    void ErstelleListe(ModellEditor::ListenArt art, const QFont &schrift);
    void ErstelleAlleListen();
    // The record ID of a row as the list shows it, and the number of rows:
    // the record editors step through them.
    QString GetListenID(ModellEditor::ListenArt art, int zeile) const;
    int GetListenAnzahl(ModellEditor::ListenArt art) const;
    QString GetHistID(int zeile) const { return GetListenID(ModellEditor::ListenArt::Historie, zeile); }
    int GetHistListAnzahl() const { return GetListenAnzahl(ModellEditor::ListenArt::Historie); }
    QString GetFunkID(int zeile) const { return GetListenID(ModellEditor::ListenArt::Funktion, zeile); }
    int GetFunkListAnzahl() const { return GetListenAnzahl(ModellEditor::ListenArt::Funktion); }
    QString GetLebenID(int zeile) const { return GetListenID(ModellEditor::ListenArt::Leben, zeile); }
    int GetlebenListAnzahl() const { return GetListenAnzahl(ModellEditor::ListenArt::Leben); }
    QString GetZugID(int zeile) const { return GetListenID(ModellEditor::ListenArt::Zug, zeile); }
    int GetZugListAnzahl() const { return GetListenAnzahl(ModellEditor::ListenArt::Zug); }
    // The list buttons follow the selections and the open record editors.
    void DimButtons();
    // The four lists, in the order history, functions, life cycle, marshaling.
    std::array<CopyListe *, 4> KopierListen() const;

    // Inserting, changing, deleting and copying records (AbhaengigeListen_Datensaetze.cpp).
    void Einfuege(ModellEditor::ListenArt art);
    void Aendere(ModellEditor::ListenArt art);
    // Asks, then deletes the selected rows as one transaction; false when
    // the deletion failed and was rolled back.
    bool Loesche(ModellEditor::ListenArt art);
    // The record of the current row copied into this model.
    bool Kopiere(ModellEditor::ListenArt art);
    // The records copied into this model, in the order given, as one
    // transaction with one refresh; false when a copy failed and nothing was kept.
    bool Kopiere(ModellEditor::ListenArt art, const QStringList &ids);
    // Replaces the copy operation a list's Paste runs ("HistListe" ...) with
    // the checked record IDs; by default the records are copied into this model.
    void SetzeKopieren(const QString &liste, std::function<void(const QStringList &ids)> kopiere);
    // The lists take their names and the program's Paste while the window is
    // open, and give Paste back when it closes.
    void Oeffne();
    void Abmelden();

    // Column widths of the editor's five lists, restored and stored under the window key.
    void LadeSpaltenWerte(const QString &fensterSchluessel);
    void SpeichereSpaltenWerte(const QString &fensterSchluessel);

private:
    void Registriere();
    bool ListenTaste(ModellEditor::ListenArt art, QKeyEvent *taste);
    void ListenMenue(ModellEditor::ListenArt art, const QPoint &ort);

    Zugang m_zugang;
    QHash<QString, std::function<void(const QStringList &)>> m_kopieren;
    bool m_alleListen = false; // all lists fill: the buttons are set once at the end
};
