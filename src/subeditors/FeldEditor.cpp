/*
 * Builds and drives a record editor configured by a FeldEditorAufbau table. The constructor places
 * a default-value pop-up, the two text fields and the styled text at the positions the table
 * gives. The overrides map between those controls and a record's columns. The same column names
 * are used for reading, comparing and writing: the pop-up's name, each field's name, plus Textfeld
 * and TextStyled. Because of this, adding a row to the table needs no further code. The aufbau is
 * held by reference, so it must outlive the editor.
 */
#include "FeldEditor.h"

#include "EditorFelder.h"

#include "core/Resourcen.h"
#include "widgets/StyleContainer.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

using namespace Qt::Literals::StringLiterals;

FeldEditor::FeldEditor(const EditorArt &art, const FeldEditorAufbau &aufbau, ElternListe eltern)
    : DatensatzEditor(art, std::move(eltern)), m_aufbau(aufbau)
{
    QWidget *inhalt = Inhalt();
    // The text area's height follows the editor's size: at 254 it gets 254 − 144 = 110 pixels. It
    // is anchored on all four sides, so it grows with the window.
    const int hoehe = art.groesse.height();
    Platz(new QLabel(aufbau.popLabel(), inhalt), {20, 12, 66, 20});
    m_wahl = std::make_unique<VorgabeWahl>(inhalt, QString::fromUtf16(aufbau.popName), aufbau.art, false);
    Platz(m_wahl->Pop(), {90, 10, 200, 22});
    QWidget *vorher = m_wahl->Pop();
    for (size_t i = 0; i < aufbau.felder.size(); ++i) {
        const FeldEditorAufbau::Feld &f = aufbau.felder[i];
        Platz(new QLabel(f.label(), inhalt), f.labelOrt);
        QLineEdit *feld = NeuesTextfeld(inhalt, QString::fromUtf16(f.name), f.laenge, f.rechtschreibung);
        Platz(feld, f.ort);
        if (f.blaettern)
            Blaettern(feld);
        else
            BlaetternNie(feld);
        // Tab order runs pop-up, first field, second field, then text area, in table order; the
        // labels take no part in it.
        setTabOrder(vorher, feld);
        vorher = feld;
        m_felder[i] = feld;
    }
    m_text = new StilText(inhalt, 2000);
    Platz(m_text->Stile(), {20, 66, 551, 20});
    Platz(new QLabel(Resourcen::ResTextDP(), inhalt), {20, 90, 60, 18});
    Platz(m_text->Bereich(), {20, 108, 551, hoehe - 144}, Links | Oben | Rechts | Unten);
    Blaettern(m_text->Bereich());
    setTabOrder(vorher, m_text->Bereich());
}

FeldEditor::~FeldEditor() = default;

void FeldEditor::BeimOeffnen()
{
    m_text->Binde();
}

DBInterface::Auswahl FeldEditor::Lese(const QString &id)
{
    return m_aufbau.lese(id);
}

void FeldEditor::Fuelle(const RecordSet &zeile)
{
    m_wahl->Zeige(zeile.text(QString::fromUtf16(m_aufbau.popName)));
    for (size_t i = 0; i < m_felder.size(); ++i)
        m_felder[i]->setText(zeile.text(QString::fromUtf16(m_aufbau.felder[i].name)));
    m_text->Lade(zeile.text(u"Textfeld"_s), zeile.text(u"TextStyled"_s));
}

bool FeldEditor::Unterschied(const RecordSet &zeile)
{
    if (m_wahl->Geaendert(zeile.text(QString::fromUtf16(m_aufbau.popName))))
        return true;
    for (size_t i = 0; i < m_felder.size(); ++i)
        if (zeile.text(QString::fromUtf16(m_aufbau.felder[i].name)).compare(m_felder[i]->text(), Qt::CaseInsensitive))
            return true;
    return m_text->Geaendert(zeile.text(u"Textfeld"_s), zeile.text(u"TextStyled"_s));
}

void FeldEditor::Spalten(const SetzeSpalte &setze)
{
    setze(QString::fromUtf16(m_aufbau.popName), m_wahl->Wert());
    for (size_t i = 0; i < m_felder.size(); ++i)
        setze(QString::fromUtf16(m_aufbau.felder[i].name), m_felder[i]->text());
    setze(u"Textfeld"_s, m_text->Plain());
    setze(u"TextStyled"_s, m_text->Rtf());
}
