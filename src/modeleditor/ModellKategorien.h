// The model editor's five category levels on the shared cascade: no empty
// row, a "Change" row after a separator that opens the category editor when
// the user chooses it, a stored path shown level by level, and the path shown
// restored by its category numbers after the categories were edited.
#pragma once

#include "modeleditor/EditorZugang.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>

class KategorienKaskade;

class ModellKategorien
{
public:
    // The window, and the model's general group marked changed while the
    // window tracks input.
    struct Zugang : ModellEditor::FensterZugang {
        std::function<void()> geaendert;
    };

    // Builds the cascade on the five levels and registers their handlers.
    explicit ModellKategorien(Zugang zugang);
    ~ModellKategorien();

    // The cascade, nullptr when a level is missing.
    KategorienKaskade *Kaskade() const { return m_kaskade.get(); }
    // Level by level from the top: each shows the stored number when it
    // lists it, else its first row. Marks nothing changed.
    void SetzeKategorie(const std::array<QString, 5> &nummern);
    // The path shown again after the categories were edited; the model
    // counts as changed when it now shows another.
    void KategorienNeu();

private:
    void Registriere();

    Zugang m_zugang;
    std::unique_ptr<KategorienKaskade> m_kaskade;
    std::array<QString, 5> m_katPfad; // the last path shown without a "Change" row
    bool m_setzt = false;             // a stored path is being shown
};
