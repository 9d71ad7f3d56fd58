// Default-value pop-ups: building, selecting by ID or text, and the round
// trip through the default-value editor.
#include "PopMenues.h"

#include "core/Lokalisierung.h"
#include "widgets/VorgabeQuelle.h"

#include <QComboBox>
#include <QEvent>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

namespace PopMenues {

namespace {

// One row per default-value kind, looked up by Info.
struct ArtInfo {
    VorgabeArt art;
    const char16_t *key;      // as stored in Vorgabewerte.Art
    const char *resName;      // display name for the editor's title
    const char16_t *english;
    bool rebuiltWithEmptyRow; // as the input pop-ups of the kind are built
};

constexpr ArtInfo Arten[] = {
    {VorgabeArt::Hersteller, u"Hersteller", "Resourcen.ResHersteller", u"Maker", true},
    {VorgabeArt::Haendler, u"Haendler", "Resourcen.ResHaendler", u"Dealer", true},
    {VorgabeArt::Epoche, u"Epoche", "Resourcen.ResEpoche", u"Era", true},
    {VorgabeArt::Achsfolge, u"Achsfolge", "Resourcen.ResAchsfolge", u"Axles", true},
    {VorgabeArt::Bewertung, u"Bewertung", "Resourcen.ResBewertung", u"Rating", true},
    {VorgabeArt::Ort, u"Ort", "Resourcen.ResOrt", u"Place", true},
    {VorgabeArt::Gesellschaft, u"Gesellschaft", "Resourcen.ResGesellschaft", u"Railway", true},
    {VorgabeArt::Aktion, u"Aktion", "Resourcen.ResAktion", u"Action", false},
    {VorgabeArt::Ersatzteil, u"Ersatzteil", "Resourcen.ResErsatzteil", u"Spare Parts", false},
    {VorgabeArt::Lieferant, u"Lieferant", "Resourcen.ResLieferant", u"Vendor", true},
    {VorgabeArt::Geschwindigkeit, u"Geschwindigkeit", "Resourcen.ResGeschw", u"Speed", true},
    {VorgabeArt::Lackierung, u"Lackierung", "Resourcen.ResLackierung", u"Painting", true},
    {VorgabeArt::Decoder, u"Decoder", "Resourcen.ResDecoder", u"Decoder", true},
    {VorgabeArt::Zugbildung, u"Zugbildung", "Resourcen.ResZugbildung", u"Marshaling", false},
    {VorgabeArt::Tender, u"Tender", "Resourcen.ResTender", u"Tender", true},
    {VorgabeArt::Funktion, u"Funktion", "Resourcen.ResFunktionen", u"Functions", false},
    {VorgabeArt::Gleissystem, u"Gleissystem", "Resourcen.ResGleisSystem", u"Track", true},
    {VorgabeArt::Stromsystem, u"Stromsystem", "Resourcen.ResStromSystem", u"Power", true},
};

// Indexes the table by the enumerator's integer value, so the order of Arten must follow the
// values of VorgabeArt.
const ArtInfo &Info(VorgabeArt art)
{
    return Arten[int(art)];
}

// A pop-up with the administer row opens the editor when its last row is
// chosen: the wheel must not land there on its own.
class KeinMausrad : public QObject
{
public:
    using QObject::QObject;

protected:
    // Returns true for wheel events, which drops them; every other event passes on to the pop-up.
    bool eventFilter(QObject *, QEvent *event) override { return event->type() == QEvent::Wheel; }
};

} // namespace

QString ResVorgabeAendern()
{
    return Lokalisiert("PopMenues.ResVorgabeAendern", u"Administer default values"_s);
}

QString ArtSchluessel(VorgabeArt art)
{
    return QString::fromUtf16(Info(art).key);
}

QString ArtAnzeigeName(VorgabeArt art)
{
    return Lokalisiert(Info(art).resName, QString::fromUtf16(Info(art).english));
}

// Row order is: the optional empty row (no item data), one row per value with its id as item data,
// then a separator and the administer row. The administer row always being the last row is what
// CheckVorgabeBearbeiten and VerbindeVorgabe test for.
void ErstellePopVorgabeWerte(QComboBox *pop, const QString &art, bool emptyRow, bool administer)
{
    int selected = -1;
    {
        const QSignalBlocker blocker(pop);
        pop->clear();
        if (emptyRow)
            pop->addItem(QString());
        VorgabeQuelle *source = WidgetDienste::Vorgaben();
        // Without a source, or when the source returns no list, only the empty and administer rows
        // are added and selected stays -1, even if the empty row exists.
        const auto values = source ? source->WerteDerArt(art) : std::nullopt;
        if (values) {
            for (const VorgabeWert &value : *values)
                pop->addItem(value.wert, value.id);
            if (pop->count() > 0)
                selected = 0;
        }
        if (administer) {
            pop->insertSeparator(pop->count());
            pop->addItem(ResVorgabeAendern());
        }
        pop->setCurrentIndex(-1);
    }
    pop->setCurrentIndex(selected); // the change handlers run once
}

void ErstellePop(QComboBox *pop, VorgabeArt art, bool emptyRow, bool administer)
{
    ErstellePopVorgabeWerte(pop, ArtSchluessel(art), emptyRow, administer);
}

// Acts only when the last row is current, so the pop-up must have been built with administer. It
// returns true whenever that row was chosen, even if the editor is missing or returns nothing;
// newValue is then empty.
bool CheckVorgabeBearbeiten(QComboBox *pop, const QString &displayName, const QString &art, QString &newValue)
{
    const int index = pop->currentIndex();
    if (index < 0 || index != pop->count() - 1)
        return false;
    // Leaves the administer row before the editor opens. The resulting index -1 is ignored by the
    // handler in VerbindeVorgabe.
    pop->setCurrentIndex(-1);
    QString edited;
    if (const auto &editor = WidgetDienste::VorgabeEditorAufruf())
        edited = editor(displayName, art);
    // Runs after the editor whether or not it changed anything.
    WidgetDienste::ModellEditorAktualisieren();
    newValue = edited;
    return true;
}

void CheckVorgabe(QComboBox *pop, VorgabeArt art, int previousIndex)
{
    QString newValue;
    if (!CheckVorgabeBearbeiten(pop, ArtAnzeigeName(art), ArtSchluessel(art), newValue))
        return;
    // The editor may have added, changed or removed values, so the list is rebuilt. The rebuild
    // itself selects row 0 or -1 through the handler, before the edited value or previousIndex is
    // applied.
    ErstellePop(pop, art, Info(art).rebuiltWithEmptyRow, true);
    if (!newValue.isEmpty())
        SetzeNeuWert(pop, newValue);
    else
        pop->setCurrentIndex(previousIndex);
}

void VerbindeVorgabe(QComboBox *pop, VorgabeArt art)
{
    // The filter is parented to the pop-up, so it lives as long as the pop-up does.
    pop->installEventFilter(new KeinMausrad(pop));
    // The dynamic property holds the last real row chosen, so choosing the administer row can
    // return to it.
    pop->setProperty("mqVorherIndex", pop->currentIndex());
    QObject::connect(pop, &QComboBox::currentIndexChanged, pop, [pop, art](int index) {
        const int previous = pop->property("mqVorherIndex").toInt();
        // CheckVorgabe rebuilds and reselects, which re-enters this handler. Those indices are not
        // the last row, so they only update the property.
        if (index >= 0 && index == pop->count() - 1) {
            CheckVorgabe(pop, art, previous);
            return;
        }
        if (index >= 0)
            pop->setProperty("mqVorherIndex", index);
    });
}

// Selects the first row whose text matches, ignoring case. With no match, or with empty text, the
// current row stays as it is.
void SetzeNeuWert(QComboBox *pop, const QString &text)
{
    if (text.isEmpty())
        return;
    for (int i = 0; i < pop->count(); ++i)
        if (pop->itemText(i).compare(text, Qt::CaseInsensitive) == 0) {
            pop->setCurrentIndex(i);
            return;
        }
}

void SetzeVorgabe(QComboBox *pop, const QString &id)
{
    // An unknown id selects the first row, or -1 in an empty pop-up. SetzeVorgabeWennVorhanden has
    // already set -1 by then, so two change signals follow.
    if (!SetzeVorgabeWennVorhanden(pop, id))
        pop->setCurrentIndex(pop->count() > 0 ? 0 : -1);
}

// Compares item data as text, ignoring case. On a miss the selection is cleared and false is
// returned.
bool SetzeVorgabeWennVorhanden(QComboBox *pop, const QString &id)
{
    for (int i = 0; i < pop->count(); ++i)
        if (pop->itemData(i).toString().compare(id, Qt::CaseInsensitive) == 0) {
            pop->setCurrentIndex(i);
            return true;
        }
    pop->setCurrentIndex(-1);
    return false;
}

QString RowTag2Index(const QComboBox *pop)
{
    const int index = pop->currentIndex();
    // The id stored in the current row, or an empty string when nothing is selected.
    return index < 0 ? QString() : pop->itemData(index).toString();
}

QString VorgabeID2Text(const QString &id)
{
    VorgabeQuelle *source = WidgetDienste::Vorgaben();
    // An empty string when no source is available.
    return source ? source->WertZurId(id) : QString();
}

} // namespace PopMenues
