/*
 * A table view lets its selected rows be copied and pasted as records. A list without a name
 * copies its rows as text; a named list copies record IDs under a clipboard type derived from its
 * name. Pasting reads those IDs and keeps only the ones that look like IDs and that the
 * replaceable existence check finds in the list's table. It then hands the kept IDs to the copy
 * operation the owning window registered under the same name. The registry and the check are
 * static, so every instance shares them.
 */
#include "CopyListe.h"

#include "db/Datenbank.h"
#include "sql/RecordSet.h"
#include "widgets/WidgetEinstellungen.h"

#include <QApplication>
#include <QClipboard>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Lists whose rows can be copied, and the table each one's IDs belong to.
struct KopierListe {
    const char16_t *name;
    const char16_t *table;
};
// The name is matched case-insensitively by TabelleDerListe; a name not in this table cannot be
// pasted into.
constexpr KopierListe KopierListen[] = {
    {u"ModellListe", u"Modelle"},  {u"HistListe", u"Historie"},   {u"FunkListe", u"Funktionen"},
    {u"LebenListe", u"Lebenslauf"}, {u"ZugListe", u"Zugbildung"}, {u"ErsatzListe", u"ErsatzTeile"},
};

// The registry is keyed by the exact list name and is shared by all lists; registering the same
// name a second time replaces the earlier operation.
QHash<QString, CopyListe::KopierOperation> &Operationen()
{
    static QHash<QString, CopyListe::KopierOperation> operations;
    return operations;
}

bool IdInDatenbank(const QString &table, const QString &id)
{
    Connection *db = GlobaleDaten::Datenbank.get();
    if (!db)
        return false;
    // The table name comes from our own list above, never from the clipboard.
    auto rows = db->select(u"select ID from "_s + table + u" where ID = ?"_s, {id});
    // With no open database, and when the query fails, the ID counts as missing.
    return rows && rows->recordCount() > 0;
}

CopyListe::IdPruefung &Pruefung()
{
    static CopyListe::IdPruefung check = &IdInDatenbank;
    return check;
}

// Any program can write clipboard data of our type: an ID must look like one
// of ours (bounded, printable, no separators) before it reaches the database.
bool IdLesbar(const QString &id)
{
    // For example, "12:34" arrives as two IDs; an empty piece from "a::b" or an ID with a blank in
    // it is dropped here.
    if (id.isEmpty() || id.size() > CopyListe::MaxIdLaenge)
        return false;
    return std::all_of(id.cbegin(), id.cend(), [](QChar c) { return c.isPrint() && !c.isSpace(); });
}

} // namespace

CopyListe::CopyListe(QWidget *parent) : QTableView(parent), m_model(new ListenModell(this))
{
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    setSortingEnabled(true);
}

void CopyListe::SetzeName(const QString &name)
{
    m_name = name;
}

QString CopyListe::MimeTyp(const QString &listName)
{
    return u"application/x-mac-quil-Liste"_s + listName;
}

QString CopyListe::TabelleDerListe(const QString &listName)
{
    for (const KopierListe &list : KopierListen)
        if (listName.compare(QStringView(list.name), Qt::CaseInsensitive) == 0)
            return QString::fromUtf16(list.table);
    return {};
}

void CopyListe::RegistriereKopieren(const QString &listName, KopierOperation operation)
{
    Operationen().insert(listName, std::move(operation));
}

void CopyListe::EntferneKopieren(const QString &listName)
{
    Operationen().remove(listName);
}

void CopyListe::SetzeIdPruefung(IdPruefung check)
{
    // An empty function restores the database check, so there is always a check to call.
    Pruefung() = check ? std::move(check) : IdPruefung(&IdInDatenbank);
}

QList<int> CopyListe::MarkierteZeilen() const
{
    QList<int> rows;
    const auto selected = selectionModel()->selectedRows();
    for (const QModelIndex &index : selected)
        rows.append(index.row());
    // Sorting puts the rows in display order, whatever order they were selected in.
    std::sort(rows.begin(), rows.end());
    return rows;
}

QString CopyListe::KopiereAlsText(const QList<int> &rows) const
{
    WidgetEinstellungen *settings = WidgetDienste::Einstellungen();
    // Without settings the cells are separated by ";"; rows are separated by line feeds.
    const QString separator = settings ? settings->GetExportTrennZeichen() : u";"_s;
    QStringList lines;
    for (int row : rows) {
        QStringList cells;
        for (int c = 0; c < model()->columnCount(); ++c)
            cells.append(model()->index(row, c).data().toString());
        lines.append(cells.join(separator));
    }
    return lines.join(u'\n');
}

bool CopyListe::EditCopyAction()
{
    const QList<int> rows = MarkierteZeilen();
    if (rows.isEmpty())
        return false;
    if (m_name.isEmpty()) {
        QApplication::clipboard()->setText(KopiereAlsText(rows));
        return true;
    }
    QStringList ids;
    // Through the shown model, which a window may have replaced by its own.
    for (int row : rows)
        ids.append(model()->index(row, 0).data(ListenModell::IdRolle).toString());
    auto *data = new QMimeData;
    data->setData(MimeTyp(m_name), ids.join(u':').toUtf8());
    // The clipboard takes ownership of the mime data.
    QApplication::clipboard()->setMimeData(data);
    return true;
}

bool CopyListe::EditPasteAction()
{
    if (m_name.isEmpty())
        return false;
    const QMimeData *data = QApplication::clipboard()->mimeData();
    if (!data || !data->hasFormat(MimeTyp(m_name)))
        return false;
    const KopierOperation operation = Operationen().value(m_name);
    const QString table = TabelleDerListe(m_name);
    if (!operation || table.isEmpty())
        return false;
    QStringList geprueft;
    for (const QString &id : QString::fromUtf8(data->data(MimeTyp(m_name))).split(u':')) {
        // A deleted record is skipped; the others are still copied.
        if (IdLesbar(id) && Pruefung()(table, id))
            geprueft.append(id);
    }
    // Returns true even when no ID survived the checks, so the paste command is still taken as
    // handled by the list.
    if (!geprueft.isEmpty())
        operation(geprueft);
    return true;
}

void CopyListe::keyPressEvent(QKeyEvent *event)
{
    // The key event is accepted whatever the actions return, so Copy and Paste never reach the
    // base view.
    if (event->matches(QKeySequence::Copy)) {
        EditCopyAction();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        EditPasteAction();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}
