// The model editor's four dependent-record lists: filling them from one
// select each, the getters the record editors step with, the enabling of
// their buttons, and what the user does in them (double-click, keys, the
// context menu).
#include "AbhaengigeListen.h"

#include "ListenArten.h"

#include "core/Debug.h"
#include "core/StringUtils.h"
#include "db/Nachschlagen.h"
#include "menus/CMRoutinen.h"
#include "modellist/ModellListeEinstellungen.h"
#include "sql/RecordSet.h"
#include "widgets/CopyListe.h"
#include "widgets/DialogHilfsroutinen.h"
#include "widgets/FensterRoutinen.h"
#include "widgets/WidgetEinstellungen.h"

#include <QAbstractScrollArea>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>

#include <span>

using namespace Qt::Literals::StringLiterals;
using namespace ModellEditor;

namespace {

// A cell read straight from the select's values at its position; a column
// the select lacks shows nothing.
QString Zelle(const CellStore &werte, qsizetype at, Inhalt inhalt, Hilfsroutinen::VorgabeNamen &namen)
{
    // A negative position means the select has no such column.
    if (at < 0)
        return {};
    switch (inhalt) {
    case Inhalt::Name:
        // The column's own name table resolves the value at this position.
        return namen.Name(at);
    case Inhalt::Datum:
        // A null date shows as empty rather than as a formatted default date.
        return werte.isNull(at) ? QString() : StringUtils::Date2Text(werte.calendarDate(at));
    case Inhalt::Text:
        break;
    }
    // Text, and any kind not handled above, shows the stored text as it is.
    return werte.text(at);
}

// The rows of a list's select: field positions found once, then every row
// read from the stored values without looking a name up again.
std::vector<ListenZeile> LeseZeilen(RecordSet &auswahl, std::span<const ListenSpalte> spalten)
{
    // Field positions are resolved by name once, not once per row; a name the select lacks gives
    // -1.
    std::vector<int> felder;
    felder.reserve(spalten.size());
    for (const ListenSpalte &spalte : spalten)
        felder.push_back(auswahl.fieldIndex(QString::fromUtf16(spalte.spalte)));
    const int idFeld = auswahl.fieldIndex(u"ID"_s);
    const qsizetype breite = auswahl.fieldCount();
    const CellStore &werte = auswahl.store();
    // One name table per column: a column's IDs are of one kind.
    std::vector<Hilfsroutinen::VorgabeNamen> namen;
    namen.reserve(spalten.size());
    for (size_t s = 0; s < spalten.size(); ++s)
        namen.emplace_back(werte);
    // The store is flat and row-major, so row z starts at z times the field count. With 6 fields,
    // field 2 of row 3 sits at 3*6+2 = 20.
    std::vector<ListenZeile> zeilen(size_t(auswahl.recordCount()));
    for (size_t z = 0; z < zeilen.size(); ++z) {
        const qsizetype anfang = qsizetype(z) * breite;
        ListenZeile &zeile = zeilen[z];
        zeile.zellen.reserve(qsizetype(spalten.size()));
        for (size_t s = 0; s < spalten.size(); ++s)
            zeile.zellen.append(Zelle(werte, felder[s] < 0 ? -1 : anfang + felder[s], spalten[s].inhalt, namen[s]));
        // Without an ID field, every row keeps an empty id.
        if (idFeld >= 0)
            zeile.id = werte.text(anfang + idFeld);
    }
    return zeilen;
}

// The editor counts as open when either of the kind's two editor keys is open. Without a settings
// object it counts as closed.
bool EditorOffen(const ListenBeschreibung &b)
{
    WidgetEinstellungen *einstellungen = WidgetDienste::Einstellungen();
    return einstellungen
           && (einstellungen->IstOffen(QString::fromUtf16(b.editorSchluessel[0]))
               || einstellungen->IstOffen(QString::fromUtf16(b.editorSchluessel[1])));
}

} // namespace

AbhaengigeListen::AbhaengigeListen(Zugang zugang)
    : m_zugang(std::move(zugang))
{
    Registriere();
}

void AbhaengigeListen::ErstelleListe(ListenArt art)
{
    // Reads the list font on each call; ErstelleAlleListen reads it once for all four lists.
    ErstelleListe(art, ModellListeEinstellungen::ListenSchrift());
}

void AbhaengigeListen::ErstelleListe(ListenArt art, const QFont &schrift)
{
    const ListenBeschreibung &b = Beschreibung(art);
    auto *liste = m_zugang.Hole<CopyListe>(b.liste);
    // A list that cannot be found is left alone.
    if (!liste)
        return;
    const QString debug = QString::fromUtf16(b.debug);
    Debug::SchreibeDebug(debug);
    FuellBeginn(m_zugang, liste, b.rad);
    QHeaderView *kopf = liste->horizontalHeader();
    // The sort state is read before the rows are replaced. A column of -1 or one past the model's
    // width falls back to the kind's default.
    int sortSpalte = kopf->sortIndicatorSection();
    const Qt::SortOrder richtung = kopf->sortIndicatorOrder();
    if (sortSpalte < 0 || sortSpalte >= liste->Modell()->columnCount())
        sortSpalte = b.sortierVorgabe;

    std::vector<ListenZeile> zeilen;
    // When the select fails, the list is still emptied and its font is left unchanged.
    if (DBInterface::Auswahl auswahl = b.auswahl(m_zugang.modellId())) {
        liste->setFont(schrift);
        zeilen = LeseZeilen(*auswahl, b.spalten);
    }
    liste->Modell()->SetzeZeilen(std::move(zeilen)); // clears the selection too
    Debug::SchreibeDebug(debug + u" Ende"_s);
    // Kinds marked sortiereErste always sort by the first column, whatever the header showed.
    if (b.sortiereErste)
        sortSpalte = 0;
    if (sortSpalte >= 0)
        liste->sortByColumn(sortSpalte, richtung);
    else
        kopf->setSortIndicator(-1, richtung);
    FuellEnde(m_zugang, liste, b.rad);
    // While ErstelleAlleListen refills all four lists, the buttons are dimmed once at the end
    // instead of after each list.
    if (!m_alleListen)
        DimButtons();
}

void AbhaengigeListen::ErstelleAlleListen()
{
    // The list font is read once for the four lists.
    const QFont schrift = ModellListeEinstellungen::ListenSchrift();
    m_alleListen = true;
    for (const ListenBeschreibung &b : Listen())
        ErstelleListe(b.art, schrift);
    m_alleListen = false;
    DimButtons();
}

QString AbhaengigeListen::GetListenID(ListenArt art, int zeile) const
{
    const auto *liste = m_zugang.Hole<CopyListe>(Beschreibung(art).liste);
    // A row outside the list gives an empty ID. The ID comes from column 0 under IdRolle.
    if (!liste || zeile < 0 || zeile >= liste->model()->rowCount())
        return {};
    return liste->model()->index(zeile, 0).data(ListenModell::IdRolle).toString();
}

int AbhaengigeListen::GetListenAnzahl(ListenArt art) const
{
    const auto *liste = m_zugang.Hole<CopyListe>(Beschreibung(art).liste);
    return liste ? liste->model()->rowCount() : 0;
}

std::array<CopyListe *, 4> AbhaengigeListen::KopierListen() const
{
    // Fixed order: history, functions, life cycle, marshaling. A list that is not found gives a
    // null entry.
    return {m_zugang.Hole<CopyListe>(u"HistListe"), m_zugang.Hole<CopyListe>(u"FunkListe"),
            m_zugang.Hole<CopyListe>(u"LebenListe"), m_zugang.Hole<CopyListe>(u"ZugListe")};
}

void AbhaengigeListen::DimButtons()
{
    for (const ListenBeschreibung &b : Listen()) {
        const auto *liste = m_zugang.Hole<CopyListe>(b.liste);
        const qsizetype n = liste ? liste->selectionModel()->selectedRows().size() : 0;
        const bool offen = EditorOffen(b);
        // Indexed like the buttons: insert, change, delete, copy. With the editor closed and 2
        // rows selected, this gives {true, false, true, false}, since change and copy need exactly
        // one row. Any open editor disables all four.
        const std::array<bool, 4> an{!offen, !offen && n == 1, !offen && n > 0, !offen && n == 1};
        // A kind may have fewer than four buttons; each button k follows an[k].
        for (size_t k = 0; k < b.knoepfe.size(); ++k)
            if (auto *knopf = m_zugang.Hole<QPushButton>(b.knoepfe[k]))
                knopf->setEnabled(an[k]);
    }
}

void AbhaengigeListen::Registriere()
{
    const auto &SetzeHandler = m_zugang.setzeHandler;
    for (const ListenBeschreibung &b : Listen()) {
        const QString liste = QString::fromUtf16(b.liste);
        const ListenArt art = b.art;
        // Each handler is keyed by the list's name plus the event suffix. Returning false lets the
        // list's own handling go on.
        SetzeHandler(liste + u"_DoubleClick"_s, [this, art](EreignisDaten &) {
            Aendere(art);
            return false;
        });
        SetzeHandler(liste + u"_Change"_s, [this](EreignisDaten &) {
            DimButtons();
            return false;
        });
        SetzeHandler(liste + u"_KeyDown"_s, [this, art](EreignisDaten &d) {
            // The key handler's result decides whether the key is consumed.
            return ListenTaste(art, static_cast<QKeyEvent *>(d.qt));
        });
        SetzeHandler(liste + u"_MouseDown"_s, [this, art](EreignisDaten &d) {
            if (static_cast<QMouseEvent *>(d.qt)->button() == Qt::RightButton)
                ListenMenue(art, static_cast<QWidget *>(d.steuer)->mapToGlobal(d.ort));
            return false; // the list goes on to select the clicked row
        });
        // The order matches the buttons, so the k-th button runs the k-th action.
        const std::array<std::function<void()>, 4> aktionen{
            [this, art] { Einfuege(art); }, [this, art] { Aendere(art); }, [this, art] { Loesche(art); },
            [this, art] { Kopiere(art); }};
        for (size_t k = 0; k < b.knoepfe.size(); ++k)
            SetzeHandler(QString::fromUtf16(b.knoepfe[k]) + u"_Action"_s, [aktion = aktionen[k]](EreignisDaten &) {
                aktion();
                return false;
            });
    }
    // Only the history list's viewport takes the next wait cursor frame.
    SetzeHandler(u"WarteCursorTimer_Action"_s, [this](EreignisDaten &) {
        if (auto *liste = m_zugang.Hole<QAbstractScrollArea>(u"HistListe"))
            liste->viewport()->setCursor(DialogHilfsroutinen::WarteCursorNext());
        return false;
    });
}

bool AbhaengigeListen::ListenTaste(ListenArt art, QKeyEvent *taste)
{
    const ListenBeschreibung &b = Beschreibung(art);
    // The insert button is disabled only while the editor is open, which makes it the test for an
    // open editor.
    const int code = taste->key();
    // While the kind's record editor is open the selection stays where it is.
    if ((code == Qt::Key_Right || code == Qt::Key_Up || code == Qt::Key_Down) && !m_zugang.Hole<QPushButton>(b.knoepfe[Einfuegen])->isEnabled())
        return true;
    // Backspace and Delete are always consumed, but they delete only when the delete button is
    // enabled.
    if (code == Qt::Key_Backspace || code == Qt::Key_Delete) {
        if (m_zugang.Hole<QPushButton>(b.knoepfe[Loeschen])->isEnabled())
            Loesche(art);
        return true;
    }
    const QString text = taste->text();
    // Only a single printable character without Ctrl jumps to a matching row; anything else goes
    // on to the list.
    if (text.size() != 1 || !text.at(0).isPrint() || (taste->modifiers() & Qt::ControlModifier))
        return false;
    return DialogHilfsroutinen::ListSprung(text, m_zugang.Hole<CopyListe>(b.liste));
}

void AbhaengigeListen::ListenMenue(ListenArt art, const QPoint &ort)
{
    const ListenBeschreibung &b = Beschreibung(art);
    // The menu items are enabled exactly like the buttons. Choosing nothing does nothing.
    std::array<bool, 4> an{};
    for (size_t k = 0; k < an.size(); ++k)
        an[k] = m_zugang.Hole<QPushButton>(b.knoepfe[k])->isEnabled();
    switch (CMRoutinen::CMListe(an[Einfuegen], an[Aendern], an[Loeschen], an[Kopieren], ort)) {
    case CMRoutinen::ListeEinfuegen:
        Einfuege(art);
        break;
    case CMRoutinen::ListeAendern:
        Aendere(art);
        break;
    case CMRoutinen::ListeLoeschen:
        Loesche(art);
        break;
    case CMRoutinen::ListeKopieren:
        Kopiere(art);
        break;
    default:
        break;
    }
}

void AbhaengigeListen::Oeffne()
{
    for (const ListenBeschreibung &b : Listen()) {
        const QString name = QString::fromUtf16(b.liste);
        auto *liste = m_zugang.Hole<CopyListe>(name);
        if (!liste)
            continue;
        liste->SetzeName(name);
        // The default copy handler is added only when none is stored, so a handler set earlier
        // through SetzeKopieren is kept.
        if (!m_kopieren.contains(name))
            m_kopieren.insert(name, [this, art = b.art](const QStringList &ids) { Kopiere(art, ids); });
        // The registered callback looks the handler up by name on each call, so a later
        // SetzeKopieren takes effect without registering again. An empty function does nothing.
        CopyListe::RegistriereKopieren(name, [this, name](const QStringList &ids) {
            if (const auto kopiere = m_kopieren.value(name))
                kopiere(ids);
        });
    }
}

void AbhaengigeListen::Abmelden()
{
    // Removes the copy registration of every list that Oeffne registered.
    for (const ListenBeschreibung &b : Listen())
        CopyListe::EntferneKopieren(QString::fromUtf16(b.liste));
}

void AbhaengigeListen::SetzeKopieren(const QString &liste, std::function<void(const QStringList &)> kopiere)
{
    // Replaces any handler already stored for this list.
    m_kopieren.insert(liste, std::move(kopiere));
}

// The lists' numbers under the window key: 1 history, 2 life cycle,
// 3 documents, 4 functions, 5 marshaling.
namespace {
// A list's number is its position plus one, and it stays fixed even when another list is not
// found.
constexpr std::array<const char16_t *, 5> SpaltenListen{u"HistListe", u"LebenListe", u"DokuListe", u"FunkListe",
                                                        u"ZugListe"};
}

void AbhaengigeListen::LadeSpaltenWerte(const QString &fensterSchluessel)
{
    // Lists that are not found are skipped, and the others keep their numbers.
    for (size_t i = 0; i < SpaltenListen.size(); ++i)
        if (auto *liste = m_zugang.Hole<QTableView>(SpaltenListen[i]))
            FensterRoutinen::SetzeSpaltenWerte(fensterSchluessel, int(i + 1), liste);
}

void AbhaengigeListen::SpeichereSpaltenWerte(const QString &fensterSchluessel)
{
    // Uses the same numbering as LadeSpaltenWerte, so saved widths load back into the same list.
    for (size_t i = 0; i < SpaltenListen.size(); ++i)
        if (auto *liste = m_zugang.Hole<QTableView>(SpaltenListen[i]))
            FensterRoutinen::SpeichereSpaltenWerte(fensterSchluessel, int(i + 1), liste);
}
