// How the model editor's controls report their events: each event of a
// control's table row is bound, in the row's order, to the handler named
// "<control>_<event>", which receives the control (an array member with its
// index) and what the event carries.
#include "SteuerRegister.h"

#include "BildFeld.h"
#include "BildSocket.h"
#include "DokuListenModell.h"
#include "PfeilKnoepfe.h"
#include "ZellenDelegat.h"

#include "widgets/CopyListe.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QComboBox>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;
using namespace ModellEditor;

namespace {

// The position of each name is the numeric value of its Ereignis: EreignisAusName returns
// Ereignis(i) and EreignisName indexes by size_t(ereignis), so this order must match the enum's.
// With 20 entries every event fits one bit of the 32-bit mask that Bit builds.
constexpr std::array<const char *, 20> EreignisNamen{
    "Action",  "Change",  "Open",         "TextChange",    "GotFocus",      "LostFocus",   "SelChange",
    "DoubleClick", "Up",  "Down",         "MouseDown",     "KeyDown",       "CellTextChange", "CellLostFocus",
    "Paint",   "DropObject", "DragEnter", "Error",         "DownloadComplete", "ReceiveProgress"};

// Scans linearly and compares exactly, case included: "Change" gives Ereignis(1), while "change",
// "CompareRows" or any unknown word give nullopt, which BindeEreignisse skips.
std::optional<Ereignis> EreignisAusName(QStringView name)
{
    for (size_t i = 0; i < EreignisNamen.size(); ++i)
        if (name == QLatin1StringView(EreignisNamen[i]))
            return Ereignis(i);
    return std::nullopt;
}

// One mask bit per event, for Steuer::gebunden; for example KeyDown at position 11 gives 1u << 11
// = 2048.
quint32 Bit(Ereignis ereignis)
{
    return 1u << unsigned(ereignis);
}

// Columns that sort as dates, not as text: the history's date, the life
// cycle's from and till.
QList<SpaltenArt> Spaltenarten(QStringView liste, qsizetype spalten)
{
    // Every column starts as text. The column-count guards keep a list with fewer columns from
    // indexing out of range: a LebenListe with 3 columns gives {Text, Datum, Datum}, and one with
    // 2 columns stays all text.
    QList<SpaltenArt> arten(spalten, SpaltenArt::Text);
    if (liste == u"HistListe" && spalten > 1)
        arten[1] = SpaltenArt::Datum;
    if (liste == u"LebenListe" && spalten > 2)
        arten[1] = arten[2] = SpaltenArt::Datum;
    return arten;
}

// Connects the control's signal for an event that carries a cell, a painter,
// a status or a byte count.
void VerbindeMitDaten(SteuerRegister *ziel, QObject *objekt, Ereignis ereignis)
{
    // Only events that carry a payload reach here. Each lambda captures the control and fills the
    // EreignisDaten fields that belong to its event. Any other event falls to the default case and
    // binds nothing.
    switch (ereignis) {
    case Ereignis::CellTextChange:
        // The static_cast relies on only table rows listing CellTextChange. If the model is not a
        // DokuListenModell, no signal is connected and the event is never reported, though its bit
        // was already set.
        if (auto *modell = qobject_cast<DokuListenModell *>(static_cast<QTableView *>(objekt)->model()))
            QObject::connect(modell, &DokuListenModell::ZelleGeaendert, ziel,
                             [ziel, objekt](int zeile, int spalte) {
                                 EreignisDaten d{.steuer = objekt, .art = Ereignis::CellTextChange, .zeile = zeile,
                                                 .spalte = spalte};
                                 ziel->Melde(d);
                             });
        break;
    case Ereignis::CellLostFocus: {
        auto *liste = static_cast<QTableView *>(objekt);
        // The delegate is taken when the event is bound. Inside the lambda the list's current
        // delegate is read again at each close.
        QAbstractItemDelegate *zellen = liste->itemDelegate();
        QObject::connect(zellen, &QAbstractItemDelegate::closeEditor, ziel, [ziel, liste](QWidget *editor) {
            // Tab and Shift+Tab have moved the current cell on by now: the
            // edited row is the closing editor's.
            const auto *delegat = dynamic_cast<ZellenDelegat *>(liste->itemDelegate());
            // If the delegate is not a ZellenDelegat, the current index is used instead.
            const QModelIndex zelle = delegat ? delegat->Zelle(editor) : liste->currentIndex();
            EreignisDaten d{.steuer = liste, .art = Ereignis::CellLostFocus, .zeile = zelle.row(),
                            .spalte = zelle.column()};
            ziel->Melde(d);
        });
        break;
    }
    case Ereignis::Paint:
        // The handler receives a pointer to the painter, which is valid only while this call runs.
        static_cast<BildFeld *>(objekt)->SetzeMaler([ziel, objekt](QPainter &maler, const QRect &) {
            EreignisDaten d{.steuer = objekt, .art = Ereignis::Paint, .maler = &maler};
            ziel->Melde(d);
        });
        break;
    case Ereignis::Error:
        QObject::connect(static_cast<BildSocket *>(objekt), &BildSocket::Fehler, ziel, [ziel, objekt](int code) {
            EreignisDaten d{.steuer = objekt, .art = Ereignis::Error, .code = code};
            ziel->Melde(d);
        });
        break;
    case Ereignis::DownloadComplete:
        QObject::connect(static_cast<BildSocket *>(objekt), &BildSocket::Fertig, ziel,
                         [ziel, objekt](const QUrl &adresse, int status, const BildSocket::Kopfzeilen &,
                                           const QString &datei) {
                             // The HTTP-style status travels in the code field, the same field
                             // Error uses for its error code.
                             EreignisDaten d{.steuer = objekt, .art = Ereignis::DownloadComplete, .code = status,
                                             .adresse = adresse, .datei = datei};
                             ziel->Melde(d);
                         });
        break;
    case Ereignis::ReceiveProgress:
        QObject::connect(static_cast<BildSocket *>(objekt), &BildSocket::Fortschritt, ziel,
                         [ziel, objekt](qint64 empfangen, qint64 gesamt) {
                             EreignisDaten d{.steuer = objekt, .art = Ereignis::ReceiveProgress,
                                             .empfangen = empfangen, .gesamt = gesamt};
                             ziel->Melde(d);
                         });
        break;
    default:
        break;
    }
}

// Connects the control's signal for an event that carries no data.
void Verbinde(SteuerRegister *ziel, QObject *objekt, Ereignis ereignis)
{
    // Every event bound through melde reports the same fixed Ereignis. Handlers of these events
    // get only the control and its index, which Melde fills in.
    auto melde = [ziel, objekt, ereignis] {
        EreignisDaten d{.steuer = objekt, .art = ereignis};
        ziel->Melde(d);
    };
    switch (ereignis) {
    case Ereignis::Action:
        // Action means a button's click or a timer's timeout. For a control of any other type
        // nothing is connected.
        if (auto *knopf = qobject_cast<QAbstractButton *>(objekt))
            QObject::connect(knopf, &QAbstractButton::clicked, ziel, melde);
        else if (auto *uhr = qobject_cast<QTimer *>(objekt))
            QObject::connect(uhr, &QTimer::timeout, ziel, melde);
        break;
    case Ereignis::Change:
        if (auto *pop = qobject_cast<QComboBox *>(objekt))
            QObject::connect(pop, &QComboBox::currentIndexChanged, ziel, melde);
        else if (auto *reiter = qobject_cast<QTabWidget *>(objekt))
            QObject::connect(reiter, &QTabWidget::currentChanged, ziel, melde);
        else if (auto *liste = qobject_cast<QAbstractItemView *>(objekt))
            QObject::connect(liste->selectionModel(), &QItemSelectionModel::selectionChanged, ziel, melde);
        break;
    case Ereignis::TextChange:
        if (auto *feld = qobject_cast<QLineEdit *>(objekt))
            QObject::connect(feld, &QLineEdit::textChanged, ziel, melde);
        break;
    case Ereignis::SelChange:
        if (auto *bereich = qobject_cast<QTextEdit *>(objekt))
            QObject::connect(bereich, &QTextEdit::cursorPositionChanged, ziel, melde);
        break;
    case Ereignis::DoubleClick:
        if (auto *liste = qobject_cast<QAbstractItemView *>(objekt))
            QObject::connect(liste, &QAbstractItemView::doubleClicked, ziel, melde);
        break;
    case Ereignis::Up:
        QObject::connect(static_cast<PfeilKnoepfe *>(objekt), &PfeilKnoepfe::Hoch, ziel, melde);
        break;
    case Ereignis::Down:
        QObject::connect(static_cast<PfeilKnoepfe *>(objekt), &PfeilKnoepfe::Runter, ziel, melde);
        break;
    // None of these are connected here. Focus, mouse, key and drag events are reported by
    // FilterEreignis, which checks the bits set in BindeEreignisse. Open has no signal: only its
    // bit is recorded.
    case Ereignis::Open:  // run once every control exists
    case Ereignis::GotFocus:
    case Ereignis::LostFocus:
    case Ereignis::MouseDown:
    case Ereignis::KeyDown:
    case Ereignis::DropObject:
    case Ereignis::DragEnter:
        break; // through the window's event filter
    default:
        // The events that carry cells, a painter, a status or byte counts.
        VerbindeMitDaten(ziel, objekt, ereignis);
        break;
    }
}

} // namespace

// The inverse of EreignisAusName. The value must lie within the table's 20 entries.
QString ModellEditor::EreignisName(Ereignis ereignis)
{
    return QString::fromLatin1(EreignisNamen[size_t(ereignis)]);
}

SteuerRegister::SteuerRegister(QObject *eltern)
    : QObject(eltern)
{
}

void SteuerRegister::Registriere(const SteuerDaten &daten, const std::function<QObject *()> &erstelle)
{
    // Registered first, so an array member has its index before any property.
    m_steuer.push_back({&daten, nullptr, 0});
    // The new entry's position is size() - 1. m_nachObjekt stores that position, not a pointer,
    // because a later push_back may move the vector's elements.
    QObject *objekt = erstelle();
    m_steuer.back().objekt = objekt;
    m_nachObjekt.insert(objekt, m_steuer.size() - 1);
    // BindeEreignisse writes into m_steuer.back(), so it must run before the next Registriere adds
    // a row.
    BindeEreignisse(objekt, daten);
}

QObject *SteuerRegister::Steuerelement(QStringView name, int index) const
{
    // A linear search over all controls, which compares the index exactly and the name without
    // case. For example, ("hoechsteinheit", 2) finds the second HoechstEinheit. The default index
    // -1 finds a control outside an array.
    for (const Steuer &steuer : m_steuer) {
        if (steuer.daten->index == index && name.compare(QLatin1StringView(steuer.daten->name), Qt::CaseInsensitive) == 0)
            return steuer.objekt;
    }
    return nullptr;
}

const SteuerDaten *SteuerRegister::Daten(const QObject *steuer) const
{
    // A hash lookup from the object to its position in m_steuer, then to that entry's row.
    const auto gefunden = m_nachObjekt.constFind(steuer);
    return gefunden == m_nachObjekt.constEnd() ? nullptr : m_steuer[*gefunden].daten;
}

int SteuerRegister::Index(const QObject *steuer) const
{
    const SteuerDaten *daten = Daten(steuer);
    return daten ? daten->index : -1;
}

FensterZugang SteuerRegister::Zugang(QWidget *fenster)
{
    // Both lambdas capture this, so the returned access works only while this register exists.
    return {fenster, [this](QStringView name, int index) { return Steuerelement(name, index); },
            [this](const QString &name, Handler handler) { SetzeHandler(name, std::move(handler)); }};
}

void SteuerRegister::SetzeHandler(const QString &name, Handler handler)
{
    // The name is lowercased here and in Melde and Rufe, so "OK_Action" and "ok_action" reach the
    // same handler. insert replaces any handler stored under that key.
    m_handler.insert(name.toLower(), std::move(handler));
}

bool SteuerRegister::Melde(EreignisDaten &daten)
{
    // An unregistered object returns false and reaches no handler.
    const auto steuer = m_nachObjekt.constFind(daten.steuer);
    if (steuer == m_nachObjekt.constEnd())
        return false;
    const SteuerDaten &zeile = *m_steuer[*steuer].daten;
    daten.index = zeile.index;
    // All members of an array share one name. The three HoechstEinheit buttons all look up
    // "hoechsteinheit_action", and the handler tells them apart by daten.index, set just above.
    const QString name = QString::fromLatin1(zeile.name) + u'_' + EreignisName(daten.art);
    const auto handler = m_handler.constFind(name.toLower());
    // Returns false when no handler exists, when the stored handler is empty, or when the handler
    // returns false. In the event filter this result decides whether Qt's event is consumed.
    return handler != m_handler.constEnd() && *handler && (*handler)(daten);
}

bool SteuerRegister::Melde(QObject *steuer, Ereignis ereignis)
{
    EreignisDaten daten{.steuer = steuer, .art = ereignis};
    return Melde(daten);
}

// Unlike Melde, this needs no registered control and fills in no index. It returns true whenever a
// handler ran, whatever the handler returned.
bool SteuerRegister::Rufe(const QString &name, EreignisDaten &daten) const
{
    const auto handler = m_handler.constFind(name.toLower());
    if (handler == m_handler.constEnd() || !*handler)
        return false;
    (*handler)(daten);
    return true;
}

bool SteuerRegister::Gebunden(const QObject *objekt, Ereignis ereignis) const
{
    const auto steuer = m_nachObjekt.constFind(objekt);
    // Reports false for an object that is not registered.
    return steuer != m_nachObjekt.constEnd() && (m_steuer[*steuer].gebunden & Bit(ereignis));
}

void SteuerRegister::BindeEreignisse(QObject *objekt, const SteuerDaten &daten)
{
    // A reference into the last entry; it stays valid because Registriere calls this right after
    // push_back.
    quint32 &gebunden = m_steuer.back().gebunden;
    // Events are bound in the order the row lists them; repeated or extra spaces produce no empty
    // names.
    const auto namen = QString::fromLatin1(daten.ereignisse).split(u' ', Qt::SkipEmptyParts);
    for (const QString &name : namen) {
        // CompareRows is not an Ereignis, so it sets no bit. Only for a CopyListe, it gives the
        // model its current header titles and the column kinds from Spaltenarten. Other kinds of
        // control ignore it.
        if (name == "CompareRows"_L1) {
            // Sort keys made once per row: dates compare as dates.
            if (auto *liste = qobject_cast<CopyListe *>(objekt)) {
                const int spalten = liste->Modell()->columnCount();
                QStringList titel;
                for (int c = 0; c < spalten; ++c)
                    titel.append(liste->Modell()->headerData(c, Qt::Horizontal).toString());
                liste->Modell()->SetzeSpalten(titel, Spaltenarten(QString::fromLatin1(daten.name), spalten));
            }
            continue;
        }
        if (name == "CellBackgroundPaint"_L1)
            continue; // the list's model gives even rows the list colour of the preferences
        // Names not found in EreignisNamen, including any misspelling, are dropped without notice.
        const auto ereignis = EreignisAusName(name);
        if (!ereignis)
            continue;
        // The bit is set even when Verbinde finds no matching signal for the control's type.
        // FilterEreignis depends on these bits.
        gebunden |= Bit(*ereignis);
        Verbinde(this, objekt, *ereignis);
    }
}

bool SteuerRegister::eventFilter(QObject *objekt, QEvent *event)
{
    // Mouse and drag events of a list or text area arrive at its viewport.
    QObject *steuer = objekt;
    // An object that is not registered is handled only if it is the viewport of a registered
    // scroll area. In that case the area becomes the reporting control, and the viewport stays the
    // object that received the event.
    if (!m_nachObjekt.contains(steuer)) {
        auto *bereich = qobject_cast<QAbstractScrollArea *>(objekt->parent());
        if (!bereich || bereich->viewport() != objekt || !m_nachObjekt.contains(bereich))
            return QObject::eventFilter(objekt, event);
        steuer = bereich;
    }
    return FilterEreignis(steuer, objekt, event);
}

// Returning true consumes the event so Qt does not deliver it further; false lets it continue.
bool SteuerRegister::FilterEreignis(QObject *steuer, QObject *objekt, QEvent *event)
{
    EreignisDaten d{.steuer = steuer, .qt = event};
    switch (event->type()) {
    // Consumed for a combo box whether or not any event is bound; for every other control the
    // wheel passes on.
    case QEvent::Wheel:
        // A pop-up changes only through its menu, never by the wheel passing over it.
        return qobject_cast<QComboBox *>(steuer) != nullptr;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        d.art = event->type() == QEvent::FocusIn ? Ereignis::GotFocus : Ereignis::LostFocus;
        // Reported only when the control itself, not its viewport, gains or loses focus. Returning
        // false lets focus change as normal.
        if (objekt == steuer && Gebunden(steuer, d.art))
            Melde(d);
        return false;
    case QEvent::MouseButtonPress: {
        d.art = Ereignis::MouseDown;
        if (!Gebunden(steuer, d.art))
            return false;
        const auto *maus = static_cast<QMouseEvent *>(event);
        // Maps the position from the receiving object's coordinates to the control's. A viewport
        // at offset (1, 1) inside its list turns a click at (10, 5) into (11, 6).
        d.ort = static_cast<QWidget *>(objekt)->mapTo(static_cast<QWidget *>(steuer), maus->position().toPoint());
        return Melde(d);
    }
    case QEvent::KeyPress:
        d.art = Ereignis::KeyDown;
        // Key presses that reach a viewport are ignored. text() is empty for keys such as arrows
        // or F-keys.
        if (objekt != steuer || !Gebunden(steuer, d.art))
            return false;
        d.taste = static_cast<QKeyEvent *>(event)->text();
        return Melde(d);
    case QEvent::DragEnter: {
        d.art = Ereignis::DragEnter;
        // A drag is handled if either DragEnter or DropObject is bound. A DragEnter handler that
        // returns true refuses the drag; otherwise the proposed action is accepted. Either way the
        // event is consumed.
        if (!Gebunden(steuer, d.art) && !Gebunden(steuer, Ereignis::DropObject))
            return false;
        auto *ziehen = static_cast<QDragEnterEvent *>(event);
        if (Gebunden(steuer, d.art) && Melde(d))
            ziehen->ignore();
        else
            ziehen->acceptProposedAction();
        return true;
    }
    case QEvent::DragMove:
        // Moving is accepted only where a drop will be taken.
        if (!Gebunden(steuer, Ereignis::DropObject))
            return false;
        static_cast<QDragMoveEvent *>(event)->acceptProposedAction();
        return true;
    case QEvent::Drop:
        d.art = Ereignis::DropObject;
        if (!Gebunden(steuer, d.art))
            return false;
        // The drop is accepted before the handler runs. The handler's result is not used, and the
        // event is always consumed.
        static_cast<QDropEvent *>(event)->acceptProposedAction();
        Melde(d);
        return true;
    default:
        return false;
    }
}
