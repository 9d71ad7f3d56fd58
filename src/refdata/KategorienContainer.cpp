/*
 * Lays out five columns at fixed positions, each with a name field, a WertListe, and "+" and "-"
 * buttons, and keeps the columns in step. A selection change in level n refills level n+1. That
 * level selects its first row, so the change runs on down to level 5. Each row carries its text
 * and, under a user role, its Nummer. Parent lookups, insertion, deletion and renaming all go by
 * that Nummer. Tree changes go through KategorienBaum, and their failures show in a warning box.
 */
#include "KategorienContainer.h"

#include "db/KategorienBaum.h"
#include "WertListe.h"

#include "core/GlobaleDaten.h"
#include "core/Lokalisierung.h"
#include "db/DBInterface.h"
#include "sql/RecordSet.h"
#include "db/Voreinstellungen.h"
#include "widgets/DialogDienst.h"
#include "widgets/DialogHilfsroutinen.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

constexpr int NummerRolle = Qt::UserRole; // the hidden cell: the entry's Nummer
// Column pitch: a 100-pixel list plus an 18-pixel gap, so level 3 starts at x = 1 + 2 * 118 = 237.
constexpr int Spaltenabstand = 118;
// The parent key under which the level-1 entries are looked up and inserted.
const QString Top = u"Top"_s;

} // namespace

KategorienContainer::KategorienContainer(QWidget *parent)
    : QWidget(parent)
{
    resize(574, 416);
    for (int i = 0; i < KategorienBaum::Ebenen; ++i) {
        const int ebene = i + 1;
        const int x = 1 + i * Spaltenabstand;
        m_namen[i] = new QLineEdit(this);
        m_namen[i]->setGeometry(x, 1, 100, 22);
        m_listen[i] = new WertListe(this);
        m_listen[i]->setGeometry(x, 33, 100, 341);
        m_listen[i]->SperreApostroph();
        m_einfuegen[i] = new QToolButton(this);
        m_einfuegen[i]->setText(u"+"_s);
        m_einfuegen[i]->setGeometry(x, 383, 22, 22);
        m_loeschen[i] = new QToolButton(this);
        m_loeschen[i]->setText(u"-"_s);
        m_loeschen[i]->setGeometry(x + 24, 383, 22, 22);
        m_einfuegen[i]->setAccessibleName(m_einfuegen[i]->text());
        m_loeschen[i]->setAccessibleName(m_loeschen[i]->text());
        // ebene is captured 1-based, as every method here expects; index i is 0-based.
        connect(m_listen[i], &QListWidget::itemSelectionChanged, this, [this, ebene] { Kategorie_Change(ebene); });
        connect(m_listen[i], &WertListe::BearbeitungBeendet, this, &KategorienContainer::Kategorie_CellLostFocus);
        connect(m_einfuegen[i], &QToolButton::clicked, this, [this, ebene] { EinfuegeKategorie(ebene); });
        connect(m_loeschen[i], &QToolButton::clicked, this, [this, ebene] { LoescheKategorie(ebene); });
        if (GlobaleDaten::VorEin)
            m_namen[i]->setText(GlobaleDaten::VorEin->GetKategorienName(ebene));
    }
    // Keyboard order: the five name fields, then the five lists.
    for (int i = 1; i < KategorienBaum::Ebenen; ++i)
        setTabOrder(m_namen[i - 1], m_namen[i]);
    // The level-5 name field hands the focus on to the level-1 list.
    setTabOrder(m_namen[4], m_listen[0]);
    for (int i = 1; i < KategorienBaum::Ebenen; ++i)
        setTabOrder(m_listen[i - 1], m_listen[i]);
    DialogHilfsroutinen::DialogPrepare(this);
    // Builds level 1, and through the cascade every level below it.
    ErstelleKategorienListe(1);
}

QString KategorienContainer::ResNeuEintrag()
{
    return Lokalisiert("KategorienContainer.ResNeuEintrag", u"New"_s);
}

QString KategorienContainer::ResKategorieVorhanden()
{
    return Lokalisiert("KategorienContainer.ResKategorieVorhanden",
                       u"The category which you wanted to deleted is already used for a project.\r\r"
                       u"You cannot delete it."_s);
}

QString KategorienContainer::ResAenderFehler()
{
    return Lokalisiert("KategorienContainer.ResAenderFehler",
                       u"The category tree could not be changed. Nothing has been written."_s);
}

// Returns empty for a level outside 1..5 or for a level with no selection. With single selection,
// the first selected item is the only one.
QString KategorienContainer::GewaehlteNummer(int ebene) const
{
    if (ebene < 1 || ebene > KategorienBaum::Ebenen)
        return {};
    const auto gewaehlt = m_listen[ebene - 1]->selectedItems();
    return gewaehlt.isEmpty() ? QString() : gewaehlt.first()->data(NummerRolle).toString();
}

void KategorienContainer::ErstelleKategorienListe(int ebene)
{
    // Level 5's selection change asks for level 6, which ends the cascade here.
    if (ebene > KategorienBaum::Ebenen)
        return;
    WertListe *liste = m_listen[ebene - 1];
    QString mutter = ebene == 1 ? Top : GewaehlteNummer(ebene - 1);
    if (mutter.isEmpty())
        mutter = Top; // only level-1 entries hang under "Top": the list stays empty
    {
        // Signals are blocked while the list is cleared and refilled, so no selection change fires
        // on a half-filled list. The cascade is started explicitly below.
        const QSignalBlocker sperre(liste);
        liste->clear();
        // If the query yields no record set, the list stays empty.
        if (const auto auswahl = DBInterface::DBSelKategorienEbeneMother(ebene, mutter)) {
            for (; !auswahl->eof(); auswahl->moveNext()) {
                auto *eintrag = new QListWidgetItem(auswahl->text(u"Wert"_s), liste);
                eintrag->setFlags(eintrag->flags() | Qt::ItemIsEditable);
                eintrag->setData(NummerRolle, auswahl->text(u"Nummer"_s));
            }
        }
    }
    // An empty list selects nothing and emits no signal, so the else branch calls Kategorie_Change
    // itself. This rebuilds, and so empties, the levels below. For example, if level 2 is empty,
    // level 3 asks for children of "Top" at level 3 and gets none.
    if (liste->count() > 0)
        liste->setCurrentRow(0); // the selection change builds the levels below
    else
        Kategorie_Change(ebene);
    DimKategorien(ebene);
}

void KategorienContainer::Kategorie_Change(int ebene)
{
    ErstelleKategorienListe(ebene + 1);
    DimKategorien(ebene);
}

// "-" needs a selection at this level. This level's "+" needs a parent selected above it. The next
// level's "+" needs a selection here. Level 1's "+" is never disabled here, because "Top" is
// always its parent.
void KategorienContainer::DimKategorien(int ebene)
{
    m_loeschen[ebene - 1]->setEnabled(!GewaehlteNummer(ebene).isEmpty());
    if (ebene > 1)
        m_einfuegen[ebene - 1]->setEnabled(!GewaehlteNummer(ebene - 1).isEmpty());
    if (ebene < KategorienBaum::Ebenen)
        m_einfuegen[ebene]->setEnabled(!GewaehlteNummer(ebene).isEmpty());
}

// A "+" without a selected parent does nothing. The current selection at this level, which may be
// empty, goes to FuegeEin with the parent and the "New" text. FuegeEin returns the new Nummer, or
// nothing on failure.
void KategorienContainer::EinfuegeKategorie(int ebene)
{
    const QString mutter = ebene == 1 ? Top : GewaehlteNummer(ebene - 1);
    if (mutter.isEmpty())
        return;
    const auto nummer = KategorienBaum::FuegeEin(ebene, mutter, GewaehlteNummer(ebene), ResNeuEintrag());
    if (!nummer) {
        Meldung(ResAenderFehler());
        return;
    }
    ErstelleKategorienListe(ebene);
    // Selecting the new row also rebuilds the levels below it through the selection signal.
    MarkiereNeuKategorie(ebene, *nummer);
}

// A linear search by Nummer. If the Nummer is not found, the rebuild's first-row selection stays.
void KategorienContainer::MarkiereNeuKategorie(int ebene, const QString &nummer)
{
    WertListe *liste = m_listen[ebene - 1];
    for (int i = 0; i < liste->count(); ++i)
        if (liste->item(i)->data(NummerRolle).toString() == nummer) {
            liste->setCurrentRow(i);
            liste->scrollToItem(liste->item(i));
            return;
        }
}

void KategorienContainer::LoescheKategorie(int ebene)
{
    const QString nummer = GewaehlteNummer(ebene);
    if (nummer.isEmpty())
        return;
    // All three outcomes are handled. Only a real deletion rebuilds this level, which reselects
    // row 0 and refreshes the levels below.
    switch (KategorienBaum::Loesche(nummer)) {
    case KategorienBaum::Loeschen::Verwendet:
        Meldung(ResKategorieVorhanden());
        return;
    case KategorienBaum::Loeschen::Fehler:
        Meldung(ResAenderFehler());
        return;
    case KategorienBaum::Loeschen::Geloescht:
        ErstelleKategorienListe(ebene);
        return;
    }
}

// Runs after every editor close, even when the text did not change. The rename goes by the row's
// Nummer.
void KategorienContainer::Kategorie_CellLostFocus(QListWidgetItem *item)
{
    if (!KategorienBaum::Umbenenne(item->data(NummerRolle).toString(), item->text()))
        Meldung(ResAenderFehler());
}

void KategorienContainer::SpeichereNamen()
{
    // Without loaded preferences, nothing is stored.
    if (!GlobaleDaten::VorEin)
        return;
    for (int ebene = 1; ebene <= KategorienBaum::Ebenen; ++ebene)
        GlobaleDaten::VorEin->SetKategorienName(ebene, m_namen[ebene - 1]->text());
}

void KategorienContainer::Meldung(const QString &text)
{
    // The texts part their lines with carriage returns. The message box needs newlines, so "\r\r"
    // becomes an empty line between the two sentences.
    QString zeilen = text;
    zeilen.replace(u'\r', u'\n');
    WidgetDienste::Dialoge()->Meldung(window(), QMessageBox::Warning, GlobaleDaten::ProgName(), zeilen,
                                      QMessageBox::Ok);
}
