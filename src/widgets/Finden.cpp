/*
 * A modal find dialog over a list. SetzeWert binds the list and fills the column pop-up with "All
 * Columns", a separator and the model's headings. DimOK keeps OK enabled only while a column, a
 * comparison and a non-empty text are chosen. Suche searches from row 0, marks the hit and packs
 * column index, comparison, row, mark flag and text into a parameter string for Find next.
 * Ausfuehren runs this sequence and returns the string, which is empty after a miss or Cancel.
 */
#include "Finden.h"

#include "core/Lokalisierung.h"
#include "core/Resourcen.h"
#include "widgets/ListenSuche.h"
#include "widgets/DialogHilfsroutinen.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

QString Finden::ResFensterTitel() { return Lokalisiert("Finden.ResFensterTitel", u"Find"_s); }
QString Finden::ResFinden() { return Lokalisiert("Finden.ResFinden", u"Find"_s); }
QString Finden::ResAlleSpalten() { return Lokalisiert("Finden.ResAlleSpalten", u"All Columns"_s); }

QString Finden::ResVergleich(int vergleich)
{
    switch (vergleich) {
    // The pop-up's index is passed to ListenSuche as the comparison, so this order must match its
    // numbering, which the default set from ListenSuche::Enthaelt relies on.
    case 0: return Lokalisiert("Finden.ResVergleich1", u"is like"_s);
    case 1: return Lokalisiert("Finden.ResVergleich2", u"contains"_s);
    case 2: return Lokalisiert("Finden.ResVergleich3", u"starts with"_s);
    default: return Lokalisiert("Finden.ResVergleich4", u"ends with"_s);
    }
}

Finden::Finden(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setModal(true);
    setWindowTitle(ResFensterTitel());
    setFixedSize(446, 100);
    setFont(DialogHilfsroutinen::Schrift(DialogHilfsroutinen::SystemGroesse));

    m_spalte = new QComboBox(this);
    m_spalte->setObjectName(u"Spalte"_s);
    m_spalte->setGeometry(20, 17, 150, 20);
    m_vergleich = new QComboBox(this);
    m_vergleich->setObjectName(u"Vergleich"_s);
    m_vergleich->setGeometry(178, 17, 127, 20);
    for (int v = 0; v < 4; ++v)
        m_vergleich->addItem(ResVergleich(v));
    m_vergleich->setCurrentIndex(ListenSuche::Enthaelt);
    m_text = new QLineEdit(this);
    m_text->setObjectName(u"Text"_s);
    m_text->setGeometry(314, 17, 112, 22);
    m_text->setAccessibleName(ResFensterTitel());
    m_abbrechen = new QPushButton(Resourcen::ResAbbrechen(), this);
    m_abbrechen->setObjectName(u"Abbrechen"_s);
    m_abbrechen->setGeometry(226, 60, 90, 20);
    m_abbrechen->setAutoDefault(false);
    m_ok = new QPushButton(ResFinden(), this);
    m_ok->setObjectName(u"OK"_s);
    m_ok->setGeometry(336, 60, 90, 20);
    m_ok->setDefault(true);

    connect(m_spalte, &QComboBox::currentIndexChanged, this, &Finden::DimOK);
    connect(m_vergleich, &QComboBox::currentIndexChanged, this, &Finden::DimOK);
    connect(m_text, &QLineEdit::textChanged, this, &Finden::DimOK);
    connect(m_abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ok, &QPushButton::clicked, this, &Finden::Suche);
    DialogHilfsroutinen::DialogPrepare(this, m_ok, m_abbrechen);
    DimOK();
}

void Finden::SetzeWert(QAbstractItemView *liste, bool markieren)
{
    m_liste = liste;
    m_markieren = markieren;
    // The blocker stops DimOK from running on every step of clearing and filling. It is called
    // once at the end instead.
    const QSignalBlocker sperre(m_spalte);
    m_spalte->clear();
    m_spalte->addItem(ResAlleSpalten());
    // Because of the separator at index 1, headings start at index 2. Suche passes this pop-up
    // index, not a model column, to ListenSuche.
    m_spalte->insertSeparator(1);
    const QAbstractItemModel *modell = liste ? liste->model() : nullptr;
    for (int c = 0; modell && c < modell->columnCount(); ++c)
        m_spalte->addItem(modell->headerData(c, Qt::Horizontal).toString());
    m_spalte->setCurrentIndex(0);
    DimOK();
}

void Finden::DimOK()
{
    const bool text = !m_text->text().isEmpty();
    // Example: the text "abc" with both pop-ups set enables OK, and clearing the text disables it
    // and marks the field.
    m_ok->setEnabled(m_spalte->currentIndex() >= 0 && m_vergleich->currentIndex() >= 0 && text);
    DialogHilfsroutinen::SetzeTextFehler(m_text, text);
}

void Finden::Suche()
{
    if (!m_ok->isEnabled())
        return; // Return with an empty text does nothing
    // Find always starts at row 0. Continuing from a hit is left to ErneutFinden with the
    // parameter written below.
    const int treffer =
        ListenSuche::SucheAb(m_liste, 0, m_spalte->currentIndex(), m_vergleich->currentIndex(), m_text->text());
    if (treffer < 0) {
        QApplication::beep();
        m_speicherWert.clear();
    } else {
        ListenSuche::Markiere(m_liste, treffer, m_markieren);
        ListenSuche::Parameter p;
        p.spalte = m_spalte->currentIndex();
        p.vergleich = m_vergleich->currentIndex();
        p.zeile = treffer;
        p.markieren = m_markieren;
        // The text is stored as typed, and ErneutFinden upper-cases it when reading it back.
        p.text = m_text->text();
        m_speicherWert = p.Schreibe();
    }
    // The dialog closes even after a miss, which only beeps and leaves the parameter empty.
    accept();
}

QString Finden::Ausfuehren(QWidget *fenster, QAbstractItemView *liste)
{
    // The dialog lives on the stack, and GetWert is read after exec while it still exists.
    Finden dialog(fenster);
    dialog.SetzeWert(liste, true);
    dialog.exec();
    return dialog.GetWert();
}
