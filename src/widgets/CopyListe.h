// The list box whose Copy puts the record IDs of the selected rows on the
// clipboard under a type named after the list, and whose Paste hands each
// checked ID to the copy operation that the owning window registered for
// that list name.
#pragma once

#include "widgets/ListenModell.h"

#include <QTableView>

#include <functional>

class CopyListe : public QTableView
{
    Q_OBJECT
public:
    // Duplicates the records into the owning window's current context: a
    // paste hands over every checked ID at once (one transaction, one refresh).
    using KopierOperation = std::function<void(const QStringList &ids)>;
    // Whether a record with this ID exists in the table (the ID is bound).
    using IdPruefung = std::function<bool(const QString &table, const QString &id)>;

    // IDs longer than this never come from our own counter or the companion.
    static constexpr int MaxIdLaenge = 64;

    explicit CopyListe(QWidget *parent = nullptr);

    ListenModell *Modell() const { return m_model; }

    // Names the list once, in the owning window's open event.
    void SetzeName(const QString &name);
    QString ListenName() const { return m_name; }

    // Edit > Copy and Edit > Paste while the list has the focus; false
    // leaves the command to the window.
    bool EditCopyAction();
    bool EditPasteAction();

    // Clipboard type of a list's record IDs.
    static QString MimeTyp(const QString &listName);
    // The table whose IDs a list carries; empty for a list of another name.
    static QString TabelleDerListe(const QString &listName);

    // The owning window registers its copy operation for the list name.
    static void RegistriereKopieren(const QString &listName, KopierOperation operation);
    static void EntferneKopieren(const QString &listName);
    // Replaces the existence check (the default asks the open database).
    static void SetzeIdPruefung(IdPruefung check);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString KopiereAlsText(const QList<int> &rows) const;
    QList<int> MarkierteZeilen() const;

    ListenModell *m_model;
    QString m_name;
};
