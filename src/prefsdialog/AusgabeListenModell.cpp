/*
 * A table model over the output field catalogue, built for the lists page of the preferences. Lade
 * fills m_zeilen from the database in one model reset. The view then reads the rows through data
 * and flags, and edits them through setData. Column 0 shows the caption, and columns 1 to 3 are
 * check boxes reached through Haken. Verschiebe reorders rows in memory, and Speichere replaces
 * the whole table from m_zeilen, so nothing reaches the database until Speichere runs.
 */
#include "AusgabeListenModell.h"

#include "core/GlobaleDaten.h"
#include "db/DBInterface.h"
#include "db/Datenbank.h"
#include "sql/RecordSet.h"
#include "sql/TransactionScope.h"
#include "db/UniqueID.h"
#include "widgets/DialogHilfsroutinen.h"

using namespace Qt::Literals::StringLiterals;

AusgabeListenModell::AusgabeListenModell(QObject *parent)
    : QAbstractTableModel(parent)
{
}

// A null selection leaves the model empty. The initializer gives the fields in the order of
// Zeile's members, from deutsch to exportHTML, so reordering the struct would put values into the
// wrong fields.
void AusgabeListenModell::Lade()
{
    beginResetModel();
    m_zeilen.clear();
    if (const auto auswahl = DBInterface::DBSelListenAusgabe()) {
        m_zeilen.reserve(size_t(auswahl->recordCount()));
        for (; !auswahl->eof(); auswahl->moveNext())
            m_zeilen.push_back({auswahl->text(u"FeldDeutsch"_s), auswahl->text(u"FeldEnglisch"_s),
                                auswahl->integer(u"Nummer"_s), auswahl->integer(u"Bereich"_s),
                                auswahl->boolean(u"InModellListe"_s), auswahl->boolean(u"ModellListe"_s),
                                auswahl->boolean(u"Steckbrief"_s), auswahl->boolean(u"ExportHTML"_s)});
    }
    endResetModel();
}

// Returns false without a connection. Every row gets a new ID on each save, so IDs never survive a
// save. After the delete and after each insert, scope.check() decides whether to stop early. For
// example, a row with inModellListe false and modellListe true is stored with ModellListe false.
bool AusgabeListenModell::Speichere() const
{
    Connection *db = GlobaleDaten::Datenbank.get();
    if (!db)
        return false;
    TransactionScope scope(db);
    DBInterface::DBDelListenAusgabe();
    if (scope.check())
        return false;
    for (const Zeile &z : m_zeilen) {
        DatabaseRecord satz;
        satz.setColumn(u"ID"_s, Hilfsroutinen::GetUniqueID());
        satz.setColumn(u"FeldDeutsch"_s, z.deutsch);
        satz.setColumn(u"FeldEnglisch"_s, z.englisch);
        satz.setColumn(u"Nummer"_s, z.nummer);
        satz.setColumn(u"Bereich"_s, z.bereich);
        // A field that can be no list column is never one.
        satz.setColumn(u"ModellListe"_s, z.inModellListe && z.modellListe);
        satz.setColumn(u"Steckbrief"_s, z.steckbrief);
        satz.setColumn(u"ExportHTML"_s, z.exportHTML);
        satz.setColumn(u"InModellListe"_s, z.inModellListe);
        db->insertRecord(u"ListenAusgabe"_s, satz);
        if (scope.check())
            return false;
    }
    return scope.end();
}

// Both the row and its target must lie within the rows. For example, row 0 with richtung -1
// targets -1 and gives false.
bool AusgabeListenModell::KannVerschieben(int row, int richtung) const
{
    const int ziel = row + richtung;
    if (row < 0 || ziel < 0 || row >= rowCount() || ziel >= rowCount())
        return false;
    return m_zeilen[size_t(row)].bereich == m_zeilen[size_t(ziel)].bereich;
}

int AusgabeListenModell::Verschiebe(int row, int richtung)
{
    if (!KannVerschieben(row, richtung))
        return -1;
    const int ziel = row + richtung;
    Zeile &a = m_zeilen[size_t(row)];
    Zeile &b = m_zeilen[size_t(ziel)];
    std::swap(a.nummer, b.nummer);
    // Only the two numbers change hands; in number order the rows swap places.
    const int oben = std::min(row, ziel);
    // Announces row oben+1 moving in front of row oben. For example, row 3 moving down gives ziel
    // 4 and oben 3, so row 4 becomes row 3.
    beginMoveRows({}, oben + 1, oben + 1, {}, oben);
    std::swap(m_zeilen[size_t(oben)], m_zeilen[size_t(oben + 1)]);
    endMoveRows();
    return ziel;
}

int AusgabeListenModell::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_zeilen.size());
}

int AusgabeListenModell::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 4;
}

// data, setData and flags all ask this function, so they agree on which cells are check boxes;
// null means no check box. The row is not range-checked here and must be valid.
bool *AusgabeListenModell::Haken(int row, int column)
{
    Zeile &z = m_zeilen[size_t(row)];
    switch (column) {
    case 1: return z.inModellListe ? &z.modellListe : nullptr;
    case 2: return &z.steckbrief;
    case 3: return &z.exportHTML;
    default: return nullptr;
    }
}

// The const overload reuses the non-const one and returns the pointer read-only.
const bool *AusgabeListenModell::Haken(int row, int column) const
{
    return const_cast<AusgabeListenModell *>(this)->Haken(row, column);
}

// Column 0 shows the German or the English caption, following the program's language variant. When
// ListenHintergrund gives no colour, the row gets no background value.
QVariant AusgabeListenModell::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const Zeile &z = m_zeilen[size_t(index.row())];
    if (role == Qt::DisplayRole && index.column() == 0)
        return GlobaleDaten::VarianteDeutsch() ? z.deutsch : z.englisch;
    if (role == Qt::CheckStateRole)
        if (const bool *haken = Haken(index.row(), index.column()))
            return *haken ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::BackgroundRole)
        if (const auto farbe = DialogHilfsroutinen::ListenHintergrund(index.row()))
            return QVariant::fromValue(*farbe);
    return {};
}

// Only the check-state role on a check-box cell is accepted, and everything else returns false.
// Any value other than Qt::Checked, a partial check included, clears the switch. dataChanged is
// emitted before HakenGeaendert.
bool AusgabeListenModell::setData(const QModelIndex &index, const QVariant &value, int role)
{
    bool *haken = index.isValid() && role == Qt::CheckStateRole ? Haken(index.row(), index.column()) : nullptr;
    if (!haken)
        return false;
    *haken = value.toInt() == Qt::Checked;
    Q_EMIT dataChanged(index, index, {Qt::CheckStateRole});
    Q_EMIT HakenGeaendert();
    return true;
}

Qt::ItemFlags AusgabeListenModell::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (Haken(index.row(), index.column()))
        f |= Qt::ItemIsUserCheckable;
    return f;
}

// QStringList::value returns an empty string when there are fewer titles than sections.
QVariant AusgabeListenModell::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_titel.value(section);
    return {};
}
