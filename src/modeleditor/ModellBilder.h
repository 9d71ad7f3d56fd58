// The model editor's four picture slots: the slot buttons and the canvas,
// each slot's picture, path and change mark, copy, paste, delete, import,
// export, dragging out, the full-size window, and loading a picture from a
// configured web source with its progress. A slot changes only with a
// picture that decodes; otherwise it stays and, where the user asked for
// it, a message says why. The window loads and saves the slots.
#pragma once

#include "modeleditor/EditorZugang.h"

#include <QImage>
#include <QString>

#include <array>
#include <functional>

class QMouseEvent;
class QRect;
namespace StringUtils {
struct WebFetchWerte;
}

class ModellBilder
{
public:
    // The window, and the model's fields an address template can name.
    struct Zugang : ModellEditor::FensterZugang {
        std::function<StringUtils::WebFetchWerte()> webWerte;
    };

    // Registers the handlers of the canvas, the slot buttons, the socket and
    // the picture menu items.
    explicit ModellBilder(Zugang zugang);

    // The shown slot: the first pressed slot button, 0 when none is.
    int GetBildNr() const;
    // The shown slot's picture (null for an empty slot), decoded when the
    // slot is first shown.
    const QImage &AktBild();
    // The shown slot, or the one given, takes a picture with the path it
    // came from and counts as changed.
    void SetzeBild(const QImage &bild, const QString &pfad);
    void SetzeBild(size_t slot, const QImage &bild, const QString &pfad);
    // A slot as it stands (a stored picture not decoded yet is null).
    const QImage &Bild(size_t slot) const { return m_bilder[slot]; }
    const QString &Pfad(size_t slot) const { return m_pfad[slot]; }
    bool Geaendert(size_t slot) const { return m_dirty[slot]; }
    bool IstGeaendert() const;

    // Loading and saving (the window's): the model's pictures and paths
    // shown; the stored pictures read when their slot is first shown; all
    // four decoded for a save; the change marks cleared after it; every slot
    // emptied when the window opens.
    void Zeige(const std::array<QImage, 4> &bilder, const std::array<QString, 4> &pfade);
    void SetzeLader(const std::function<QImage(size_t slot)> &lade);
    void LeseAlle(std::array<QImage, 4> &bilder, std::array<QString, 4> &pfade);
    void SetzeUnveraendert();
    void Leere();

    void BildKopieren();
    void BildEinfuegen();
    void BildLoesche();
    void BildExportiere();
    void BildImportiere();
    void ZeigeVollBild();
    // Loads a picture from web source n (1 to 9) into the shown slot.
    void BildAusWeb(int quelle);
    // A download belongs to the model it was started for.
    void BrecheDownloadAb();
    // The file the running or last download writes.
    const QString &WebFetchDatei() const { return m_webFetchDatei; }

    // Draws the whole picture scaled to fit, proportions kept, in the bottom right corner.
    static void ZeichneBild(const QImage &bild, QPainter &maler, const QRect &bereich);

private:
    void Registriere();
    void AktualisiereFeld() const;
    bool BildMausDruck(QWidget *feld, QMouseEvent *maus);
    void MeldeBildFehler(const QString &text) const;
    void BeendeDownload(const QString &datei);
    void BildGeladen(int status, const QString &datei);

    Zugang m_zugang;
    std::array<QImage, 4> m_bilder;
    std::array<QString, 4> m_pfad;
    std::array<bool, 4> m_dirty{};
    std::array<std::function<QImage()>, 4> m_lader; // stored pictures not decoded yet
    QString m_webFetchDatei;
    QString m_webFetchURL;
    bool m_ladeFortschritt = false; // the progress window shows a download
};
