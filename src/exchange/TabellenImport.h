// The tabular import over plain rows: the preview (one column per mapped
// field, the cells as read), its test pass, which marks refused cells and the
// rows that would replace an existing model, and the import pass, which writes
// one new model per row in one transaction with a savepoint per row.
#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>

class Arbeitsanzeige;
class TransactionScope;

struct VorschauZeile {
    QStringList zellen;
    QList<bool> fehler;    // per cell: refused by the last test pass
    QStringList meldungen; // per cell: why the last test pass refused it
    bool ersetzen = false; // matches one existing model (overwrite on)
    int quellZeile = 0;    // line or row of the source, from 1
};

struct Vorschau {
    QList<int> spaltenNummer;    // field number of each column
    QList<int> spaltenZuordnung; // source column of each column, from 1
    QList<VorschauZeile> zeilen;

    // One row per source record: cell k is field spaltenZuordnung[k] of the
    // record (empty when the record is shorter). Each record carries its
    // source line number.
    void Fuelle(const QList<std::pair<int, QStringList>> &saetze);
};

// What an import pass did: models written and the rows it refused, each
// with its line and the reason.
struct ImportBericht {
    int importiert = 0;
    QStringList fehler;
    bool festgeschrieben = false;
};

namespace TabellenImport {

QString ResImportiere();
QString ResVorschau();
// "Line ^1 was not imported: ^2"
QString ResZeileFehler();
// The whole import could not be committed.
QString ResNichtGespeichert();

// Checks every cell of the open collection's view of the preview, marks the
// refused cells and, with ueberschreiben, the rows that match one existing
// model. True when every cell passed and there are at least two columns.
// Pick-list values added with ergaenzen are kept (committed) either way.
bool Teste(Vorschau &vorschau, bool ueberschreiben, bool ergaenzen, const QString &basisOrdner);

// The ID of the one model equal to the non-empty keys (class, maker ID,
// item number, running number, serial number), the models named in ausser
// not counted; empty when none or several.
QString GetModellID(const std::array<QString, 5> &schluessel, const QSet<QString> &ausser = {});

// Writes every row as a new model; a marked row replaces its old model
// (with ueberschreiben on). A row that fails rolls back alone and is reported.
ImportBericht Importiere(const Vorschau &vorschau, bool ueberschreiben, const QString &basisOrdner,
                         Arbeitsanzeige &anzeige);

// Ends an import pass: commits its transaction (nothing counts as written
// when that fails) and closes the progress window.
void SchliesseAb(ImportBericht &bericht, TransactionScope &scope, Arbeitsanzeige &anzeige);

} // namespace TabellenImport
