// What runs once every control of the model editor exists: the controls'
// Open events (pick lists, category levels, unit captions, currency labels,
// the serial number's digits, the canvas) and then the window's own.
#include "ModellBearbeiten.h"

#include "BildFeld.h"

#include "core/GlobaleDaten.h"
#include "core/Resourcen.h"
#include "db/DBInterface.h"
#include "sql/RecordSet.h"
#include "db/Voreinstellungen.h"
#include "widgets/DialogHilfsroutinen.h"
#include "widgets/StyleContainer.h"
#include "widgets/VorgabeQuelle.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTextEdit>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;
using namespace ModellEditor;

namespace {

// While the window opens each kind of default values is read once, though
// the three speed-kind pop-ups share theirs.
class VorgabePuffer : public VorgabeQuelle
{
public:
    VorgabePuffer()
        : m_quelle(WidgetDienste::Vorgaben())
    {
        if (m_quelle)
            WidgetDienste::SetzeVorgaben(this);
    }
    ~VorgabePuffer() override
    {
        if (m_quelle)
            WidgetDienste::SetzeVorgaben(m_quelle);
    }
    std::optional<QList<VorgabeWert>> WerteDerArt(const QString &art) override
    {
        auto gefunden = m_werte.find(art);
        if (gefunden == m_werte.end())
            gefunden = m_werte.insert(art, m_quelle->WerteDerArt(art));
        return *gefunden;
    }
    QString WertZurId(const QString &id) override { return m_quelle->WertZurId(id); }

private:
    VorgabeQuelle *m_quelle;
    QHash<QString, std::optional<QList<VorgabeWert>>> m_werte;
};

// The preferences' unit of each unit button's quantity.
struct EinheitQuelle {
    const char *knopf;
    QString (Voreinstellungen::*einheit)();
    const char16_t *standard;
};
const EinheitQuelle Einheiten[] = {
    {"LaengeEinheit", &Voreinstellungen::GetLaengeModellEinheit, u"mm"},
    {"GewichtEinheit", &Voreinstellungen::GetGewichtEinheit, u"t"},
    {"LeistungEinheit", &Voreinstellungen::GetLeistungEinheit, u"kW"},
    {"LuepEinheit", &Voreinstellungen::GetLaengeOriginalEinheit, u"m"},
    {"AnzugEinheit", &Voreinstellungen::GetAnzugEinheit, u"Nm"},
    {"HoechstEinheit", &Voreinstellungen::GetGeschwindigkeitEinheit, u"km/h"},
};

QString Einstellung(QString (Voreinstellungen::*lese)(), const QString &standard)
{
    return GlobaleDaten::VorEin ? (GlobaleDaten::VorEin.get()->*lese)() : standard;
}

bool AutoSeriennummer()
{
    return GlobaleDaten::VorEin && GlobaleDaten::VorEin->GetAutoSeriennummer();
}

QToolButton *Knopf(const EreignisDaten &d)
{
    return static_cast<QToolButton *>(d.steuer);
}

} // namespace

void ModellBearbeiten::Oeffne()
{
    {
        const VorgabePuffer puffer;
        for (const Steuer &steuer : m_register->Steuerelemente())
            if (steuer.gebunden & (1u << unsigned(Ereignis::Open)))
                m_register->Melde(steuer.objekt, Ereignis::Open);
    }
    Event_Open();
}

void ModellBearbeiten::RegistriereOeffnen()
{
    for (const EinheitQuelle &quelle : Einheiten) {
        const QString name = QString::fromLatin1(quelle.knopf);
        m_register->SetzeHandler(name + u"_Open"_s, [name, quelle](EreignisDaten &d) {
            const QString einheit = Einstellung(quelle.einheit, QString::fromUtf16(quelle.standard));
            Knopf(d)->setText(einheit);
            // Tractive effort converts only between the units the converter knows.
            if (name == "AnzugEinheit"_L1)
                Knopf(d)->setEnabled(einheit.compare(u"Nm"_s, Qt::CaseInsensitive) == 0
                                     || einheit.compare(u"kpm"_s, Qt::CaseInsensitive) == 0);
            return false;
        });
    }
    for (const char16_t *name : {u"KatalogPreisWaehrung", u"KaufPreisWaehrung", u"AktuellerWertWaehrung",
                                 u"VerkaufspreisWaehrung"}) {
        m_register->SetzeHandler(QString::fromUtf16(name) + u"_Open"_s, [](EreignisDaten &d) {
            static_cast<QLabel *>(d.steuer)->setText(Einstellung(&Voreinstellungen::GetWaehrungVor, u"Eur"_s));
            return false;
        });
    }
    m_register->SetzeHandler(u"SerienNr_Open"_s, [](EreignisDaten &d) {
        // Automatic serial numbers are twelve digits at most; otherwise any text up to 250 characters.
        auto *feld = static_cast<QLineEdit *>(d.steuer);
        const QString muster = AutoSeriennummer() ? u"\\d{0,12}"_s : u".{0,250}"_s;
        feld->setValidator(new QRegularExpressionValidator(
            QRegularExpression(muster, QRegularExpression::DotMatchesEverythingOption), feld));
        return false;
    });
}

void ModellBearbeiten::Event_Open()
{
    // From now on every bevel button refuses the keyboard focus, the two
    // information buttons laid out to take it as well.
    DialogHilfsroutinen::DialogPrepare(this, m_ok, m_abbrechen);
    m_pruefung->SetzeGueltig();
    m_bilder->Leere();
    m_z.ModellID.clear();
    if (auto *stile = m_register->Hole<StyleContainer>(u"Stile"))
        stile->SetzeText(m_register->Hole<QTextEdit>(u"NotizFeld"));
    m_listen->Oeffne();
}
