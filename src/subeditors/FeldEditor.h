// The decoder-function and train editors: a default-value pop-up, two text
// fields and a styled text, no input checks and no change marks. Their
// controls are a table of data; each editor is one row of it.
#pragma once

#include "subeditors/DatensatzEditor.h"
#include "widgets/PopMenues.h"

#include <QRect>

#include <array>
#include <memory>

class QLineEdit;
class StilText;
class VorgabeWahl;

// One editor's controls.
struct FeldEditorAufbau {
    DBInterface::Auswahl (*lese)(const QString &id);
    VorgabeArt art;
    const char16_t *popName; // control and column
    QString (*popLabel)();
    struct Feld {
        const char16_t *name; // control and column
        QString (*label)();
        int laenge;
        bool rechtschreibung;
        bool blaettern; // page up and down step from this field
        QRect ort;
        QRect labelOrt;
    };
    std::array<Feld, 2> felder;
};

class FeldEditor : public DatensatzEditor
{
    Q_OBJECT
public:
    VorgabeWahl *Wahl() const { return m_wahl.get(); }
    QLineEdit *Feld(int i) const { return m_felder[size_t(i)]; }
    StilText *Text() const { return m_text; }

protected:
    FeldEditor(const EditorArt &art, const FeldEditorAufbau &aufbau, ElternListe eltern);
    ~FeldEditor() override;

    DBInterface::Auswahl Lese(const QString &id) override;
    void Fuelle(const RecordSet &zeile) override;
    bool Unterschied(const RecordSet &zeile) override;
    void Spalten(const SetzeSpalte &setze) override;
    void BeimOeffnen() override;

private:
    const FeldEditorAufbau &m_aufbau;
    std::unique_ptr<VorgabeWahl> m_wahl;
    std::array<QLineEdit *, 2> m_felder{};
    StilText *m_text = nullptr;
};
