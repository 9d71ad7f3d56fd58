// The switches on pages 1 and 2 that are the user's own, not the
// collection's: the automatic update check, printing through the spooler
// and phone sync for the open collection. Each shows the user's value; the
// collection's value stands beside it as a hint with a button that takes it.
// OK writes such a switch only when the user changed it or took the hint,
// never because something else on its page changed.
#include "VoreinMenue.h"

#include "core/GlobaleDaten.h"
#include "db/Voreinstellungen.h"
#include "update/UpdatePruefen.h"
#include "widgets/SammlungsHinweis.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace {

struct BenutzerSchalter {
    const char *check;
    bool (Voreinstellungen::*eigener)();
    std::optional<bool> (Voreinstellungen::*sammlung)();
    QRect text; // window coordinates
    QRect knopf;
};

const BenutzerSchalter BenutzerSchalterListe[] = {
    {"UpdateCheck", &Voreinstellungen::GetAutoUpdate, &Voreinstellungen::SammlungAutoUpdate, {174, 355, 120, 16},
     {296, 354, 40, 18}},
    {"DruckCUPS", &Voreinstellungen::GetDruckenCUPS, &Voreinstellungen::SammlungDruckenCUPS, {362, 344, 130, 16},
     {496, 343, 44, 18}},
    {"iOSSyncCheckDirekt", &Voreinstellungen::GetiOSSyncDirekt, &Voreinstellungen::SammlungiOSSyncDirekt,
     {370, 395, 130, 16}, {504, 394, 44, 18}},
};

} // namespace

void VoreinMenue::ErstelleBenutzerHinweise()
{
    for (const BenutzerSchalter &s : BenutzerSchalterListe) {
        const QString name = QString::fromLatin1(s.check);
        QCheckBox *check = Check(name);
        const auto sammlung = s.sammlung;
        auto hinweis = std::make_shared<SammlungsHinweis>(check->parentWidget(), name, QRect(), QRect(),
                                                          [this, check, name, sammlung] {
            if (const auto wert = (GlobaleDaten::VorEin.get()->*sammlung)()) {
                check->setChecked(*wert);
                m_benutzerUebernommen.insert(name);
            }
        });
        Platziere(hinweis->Text(), s.text);
        Platziere(hinweis->Knopf(), s.knopf);
        m_elemente.insert(hinweis->Text()->objectName(), hinweis->Text());
        m_elemente.insert(hinweis->Knopf()->objectName(), hinweis->Knopf());
        m_hinweise.insert(name, hinweis);
    }
}

void VoreinMenue::LadeBenutzer()
{
    Voreinstellungen &v = *GlobaleDaten::VorEin;
    m_benutzerGeladen.clear();
    m_benutzerUebernommen.clear();
    for (const BenutzerSchalter &s : BenutzerSchalterListe) {
        const QString name = QString::fromLatin1(s.check);
        QCheckBox *check = Check(name);
        check->setChecked((v.*s.eigener)());
        m_hinweise.value(name)->Zeige((v.*s.sammlung)(), check->isChecked());
    }
    DimDruckAusgabe();
    DimUpdateOhneSchluessel();
    for (const BenutzerSchalter &s : BenutzerSchalterListe)
        m_benutzerGeladen.insert(QString::fromLatin1(s.check), Check(QString::fromLatin1(s.check))->isChecked());
}

bool VoreinMenue::BenutzerGewaehlt(const QString &check) const
{
    return m_benutzerUebernommen.contains(check)
        || (m_benutzerGeladen.contains(check) && m_benutzerGeladen.value(check) != Check(check)->isChecked());
}

void VoreinMenue::DimBenutzerHinweis(const QString &check)
{
    if (const auto hinweis = m_hinweise.value(check))
        hinweis->SetEnabled(Check(check)->isEnabled());
}

// A copy built without the release key checks for no updates at all: the
// switch is off and cannot be turned on, and says why in the words of the
// menu item (without its ellipsis, which promises a dialog). What the user
// chose is kept: an untouched switch is not written by OK.
void VoreinMenue::DimUpdateOhneSchluessel()
{
    if (UpdatePruefen::KannPruefen())
        return;
    QCheckBox *check = Check(u"UpdateCheck"_s);
    QString text = UpdatePruefen::ResMenueOhneSchluessel();
    if (text.endsWith(u"..."))
        text.chop(3);
    check->setText(text);
    check->resize(check->sizeHint().width(), check->height());
    check->setChecked(false);
    check->setEnabled(false);
    m_hinweise.value(check->objectName())->Zeige(std::optional<bool>(), false);
}
