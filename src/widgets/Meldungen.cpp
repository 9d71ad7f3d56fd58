/*
 * Builds the three question dialogs on FrageDialog, each placing its buttons at fixed positions
 * through NeuerKnopf. Each button's callback writes the answer into a member that the caller reads
 * after the dialog has closed.
 */
#include "Meldungen.h"

#include "core/Lokalisierung.h"
#include "widgets/DialogHilfsroutinen.h"

#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// One localized Cancel caption shared by all three dialogs.
QString ResAbbrechen()
{
    return Lokalisiert("Resourcen.ResAbbrechen", u"Cancel"_s);
}

} // namespace

QString CautionMeldung::ResHinweis()
{
    return Lokalisiert("CautionMeldung.ResHinweis", u"Warning"_s);
}

CautionMeldung::CautionMeldung(QWidget *parent)
    : FrageDialog(parent, {412, 165}, ResHinweis(), {61, 20, 331, 85}, u"Meldung"_s, true)
{
    // Both buttons are kept as members so the four-argument SetzeWert can relabel them.
    m_abbrechen = NeuerKnopf(ResAbbrechen(), 192, 125, [this] { m_okGedrueckt = false; });
    m_ok = NeuerKnopf(u"OK"_s, 302, 125, [this] { m_okGedrueckt = true; });
    m_ok->setDefault(true);
    SetzeAbbrechenKnopf(m_abbrechen);
    // Tab order is Cancel then OK, matching their left-to-right places.
    setTabOrder(m_abbrechen, m_ok);
    DialogHilfsroutinen::DialogPrepare(this, m_ok, m_abbrechen);
}

// Only the message changes; the title and captions stay as set before.
void CautionMeldung::SetzeWert(const QString &text)
{
    Meldungstext()->setText(text);
}

void CautionMeldung::SetzeWert(const QString &text, const QString &title)
{
    setWindowTitle(title);
    Meldungstext()->setText(text);
}

void CautionMeldung::SetzeWert(const QString &text, const QString &title, const QString &okCaption,
                               const QString &cancelCaption)
{
    setWindowTitle(title);
    Meldungstext()->setText(text);
    m_ok->setText(okCaption);
    m_abbrechen->setText(cancelCaption);
}

QString LoeschMeldung::ResFensterTitel()
{
    return Lokalisiert("LoeschMeldung.ResFensterTitel", u"Delete"_s);
}

QString LoeschMeldung::ResMeldung()
{
    return Lokalisiert("LoeschMeldung.ResMeldung", u"Do you want to delete the selected entries?"_s);
}

LoeschMeldung::LoeschMeldung(QWidget *parent)
    : FrageDialog(parent, {374, 109}, ResFensterTitel(), {61, 27, 293, 18}, ResMeldung(), false)
{
    // Local only, as these captions never change after construction.
    QPushButton *cancel = NeuerKnopf(ResAbbrechen(), 154, 69, [this] { m_okGedrueckt = false; });
    QPushButton *ok = NeuerKnopf(u"OK"_s, 264, 69, [this] { m_okGedrueckt = true; });
    ok->setDefault(true);
    SetzeAbbrechenKnopf(cancel);
    setTabOrder(cancel, ok);
    DialogHilfsroutinen::DialogPrepare(this, ok, cancel);
}

QString ExportMeldung::ResFensterTitel()
{
    return Lokalisiert("ExportMeldung.ResFensterTitel", u"Export"_s);
}

QString ExportMeldung::ResMeldung()
{
    return Lokalisiert("ExportMeldung.ResMeldung", u"Do you want to export the selected entries or the whole list?"_s);
}

QString ExportMeldung::ResMarkierte()
{
    return Lokalisiert("ExportMeldung.ResMarkierte", u"Selected"_s);
}

QString ExportMeldung::ResListe()
{
    return Lokalisiert("ExportMeldung.ResListe", u"List"_s);
}

ExportMeldung::ExportMeldung(QWidget *parent)
    : FrageDialog(parent, {522, 109}, ResFensterTitel(), {61, 27, 441, 18}, ResMeldung(), false)
{
    QPushButton *cancel = NeuerKnopf(ResAbbrechen(), 192, 69, [this] { m_rueckgabeStatus = 0; });
    QPushButton *selected = NeuerKnopf(ResMarkierte(), 302, 69, [this] { m_rueckgabeStatus = 1; });
    QPushButton *list = NeuerKnopf(ResListe(), 412, 69, [this] { m_rueckgabeStatus = 2; });
    // List is the default button, so Enter exports the whole list.
    list->setDefault(true);
    SetzeAbbrechenKnopf(cancel);
    // Tab order is Cancel, List, Selected, though Selected stands left of List on screen.
    setTabOrder(cancel, list);
    setTabOrder(list, selected);
    DialogHilfsroutinen::DialogPrepare(this);
}
