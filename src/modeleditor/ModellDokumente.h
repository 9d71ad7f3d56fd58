// The model editor's documents: links, files, pictures and notes of the
// model in a list whose title and text can be edited in place, added by
// button or drop, opened by kind, deleted, and a moved file found again.
// Every write is committed at once.
#pragma once

#include "modeleditor/EditorZugang.h"

#include <vector>

class DokuListenModell;
class QImage;
class QKeyEvent;
class QMimeData;
class QTableView;

namespace ModellEditor {
struct DokuNeu;
}

class ModellDokumente
{
public:
    // Registers the handlers of the list and its buttons.
    explicit ModellDokumente(ModellEditor::DatenZugang zugang);

    QTableView *DokuListe() const;
    DokuListenModell *DokuModell() const;
    // Fills the list with the model's documents.
    void ErstelleDokuListe();
    // Open and Delete follow the selection.
    void DimButtons();
    // Whether a cell was edited or something dragged onto the list since the
    // model was loaded.
    bool Geaendert() const { return m_dirty; }
    void SetzeUnveraendert() { m_dirty = false; }

    // Writes title, text and styled text of the row back to its document.
    bool DokuListeAendern(int zeile);
    // Each insert is committed and refills the list; false when nothing was stored.
    bool DokuEinfuegeURL();
    bool DokuEinfuegeURL(const QString &titel, const QString &text, const QString &adresse);
    bool DokuEinfuegeDatei();
    bool DokuEinfuegeDatei(const QString &pfad);
    bool DokuEinfuegeBild();
    bool DokuEinfuegeBild(const QImage &bild, const QString &pfad);
    bool DokuEinfuegeNotiz();
    bool DokuEinfuegeNotiz(const QString &titel, const QString &text, const QString &styled);
    // What a drop onto the documents list brings: a picture, a text or files.
    void DokuListeDrop(const QMimeData *daten);
    void OeffneDoku();
    bool LoescheDoku();

    // Relinking moved files (ModellDokumente_Relink.cpp): asks for the file
    // of the current row's document, stores its new place, offers to move
    // the other documents of the old folder, opens the file. The old paths
    // are the document's stored ones.
    void DokuPfadNeuZuordnung(const QString &altAbs, const QString &altShell);
    bool DokuListeAendern(const QString &id, const QString &abs, const QString &shell);
    // Every document of any model whose two stored paths lie in the old
    // file's folders moves into the new file's folder, the rest of its path
    // kept, as one transaction; false on failure.
    bool DokuAenderungUebertragen(const QString &altAbs, const QString &altShell, const QString &neuPfad);

private:
    void Registriere();
    bool DokuTaste(QKeyEvent *taste);
    // Stores new documents as one transaction, then refills the list.
    bool SpeichereDokumente(const std::vector<ModellEditor::DokuNeu> &neu);

    ModellEditor::DatenZugang m_zugang;
    bool m_dirty = false;
};
