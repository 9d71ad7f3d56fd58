/*
 * Checks and writes the rows of a tabular import preview. Vorschau::Fuelle lays the records out by
 * the column mapping. Teste checks every cell with Import, marks failing cells with their
 * messages, and flags each row whose keys match an existing model. Importiere writes each row
 * through ModellSchreiber inside one transaction, with every row in its own savepoint, so a failed
 * row is undone alone and reported. GetModellID finds the single model matching the five key
 * values; Teste uses it to flag replacement and Importiere to pick the model to replace.
 */
#include "TabellenImport.h"

#include "core/DoEvents.h"
#include "core/Lokalisierung.h"
#include "core/StringUtils.h"
#include "db/Arbeitsanzeige.h"
#include "db/DBInterface.h"
#include "db/Datenbank.h"
#include "exchange/Import.h"
#include "exchange/ImportNachschlagen.h"
#include "exchange/ModellSchreiber.h"
#include "sql/Connection.h"
#include "sql/Savepoint.h"
#include "sql/TransactionScope.h"

using namespace Qt::Literals::StringLiterals;

void Vorschau::Fuelle(const QList<std::pair<int, QStringList>> &saetze)
{
    zeilen.clear();
    zeilen.reserve(saetze.size());
    for (const auto &[nummer, felder] : saetze) {
        VorschauZeile z;
        z.quellZeile = nummer;
        // Each preview cell follows one mapped column. A mapping outside the record, such as 0,
        // gives a null text.
        z.zellen.reserve(spaltenZuordnung.size());
        for (int s : spaltenZuordnung)
            z.zellen.append(s >= 1 && s <= felder.size() ? felder[s - 1] : QString());
        // Error flags start cleared; Teste sets them.
        z.fehler = QList<bool>(z.zellen.size(), false);
        zeilen.append(std::move(z));
    }
}

namespace TabellenImport {

QString ResImportiere() { return Lokalisiert("Import.ResImportiere", u"Importing data..."_s); }
QString ResVorschau() { return Lokalisiert("Import.ResVorschau", u"Create Preview..."_s); }
QString ResNichtGespeichert() { return Lokalisiert("Import.ResNichtGespeichert", u"The import could not be saved; the collection is unchanged."_s); }
QString ResZeileFehler() { return Lokalisiert("Import.ResZeileFehler", u"Line ^1 was not imported: ^2"_s); }

namespace {

// Index of a key field among the five keys, -1 for any other field.
int SchluesselIndex(int feldNummer)
{
    // The index is the slot in GetModellID's array of five keys.
    for (int i = 0; i < 5; ++i)
        if (ImportFelder::SchluesselFelder[i] == feldNummer)
            return i;
    return -1;
}

} // namespace

QString GetModellID(const std::array<QString, 5> &s, const QSet<QString> &ausser)
{
    // With no key value there is nothing to match, so no model is found.
    if (std::all_of(s.begin(), s.end(), [](const QString &t) { return t.isEmpty(); }))
        return {};
    const auto rs = DBInterface::DBSelModelleBauHerArtBetSer(s[0], s[1], s[2], s[3], s[4]);
    QString gefunden;
    for (; rs && !rs->eof(); rs->moveNext()) {
        const QString id = rs->text(u"ID"_s);
        if (ausser.contains(id))
            continue;
        // A second match makes the answer ambiguous, so the empty text comes back and nothing is
        // replaced. Models in ausser are not counted toward either match.
        if (!gefunden.isEmpty())
            return {};
        gefunden = id;
    }
    return gefunden;
}

bool Teste(Vorschau &vorschau, bool ueberschreiben, bool ergaenzen, const QString &basisOrdner)
{
    Connection *db = GlobaleDaten::Datenbank.get();
    TransactionScope scope(db); // keeps the pick-list values added meanwhile
    DbNachschlagen nachschlagen(db);
    Import pruefung(nachschlagen);
    bool gueltig = true;
    for (VorschauZeile &zeile : vorschau.zeilen) {
        pruefung.ResetKategorien();
        std::array<QString, 5> schluessel;
        // Flags and messages are rebuilt on each pass, so a cell corrected since the last check
        // loses its old mark.
        zeile.fehler = QList<bool>(zeile.zellen.size(), false);
        zeile.meldungen = QStringList(zeile.zellen.size());
        for (int c = 0; c < zeile.zellen.size() && c < vorschau.spaltenNummer.size(); ++c) {
            const ImportFelder::Feld *feld = ImportFelder::FeldNummer(vorschau.spaltenNummer[c]);
            if (!feld)
                continue;
            const QString &text = zeile.zellen[c];
            QString meldung;
            if (!pruefung.TesteFeld(*feld, text, ergaenzen, basisOrdner, meldung)) {
                zeile.fehler[c] = true;
                zeile.meldungen[c] = StringUtils::ErsetzeText(meldung, text);
                gueltig = false;
            }
            const int k = SchluesselIndex(feld->nummer);
            // The second key is turned into the ID that VorgabeID finds for it under "Hersteller".
            // An empty text stays empty, and the other keys are used as written.
            if (k == 1)
                schluessel[1] = text.isEmpty() ? QString() : nachschlagen.VorgabeID(text, u"Hersteller"_s);
            else if (k >= 0)
                schluessel[size_t(k)] = text;
        }
        if (ueberschreiben)
            zeile.ersetzen = !GetModellID(schluessel).isEmpty();
        DoEvents();
    }
    scope.end();
    // Fewer than two mapped columns fail the check even when every cell passed.
    return gueltig && vorschau.spaltenNummer.size() >= 2;
}

void SchliesseAb(ImportBericht &bericht, TransactionScope &scope, Arbeitsanzeige &anzeige)
{
    // When the final commit fails none of the rows remains, so the count is reset to zero.
    bericht.festgeschrieben = scope.end();
    if (!bericht.festgeschrieben)
        bericht.importiert = 0;
    anzeige.Ende();
}

ImportBericht Importiere(const Vorschau &vorschau, bool ueberschreiben, const QString &basisOrdner,
                         Arbeitsanzeige &anzeige)
{
    ImportBericht bericht;
    Connection *db = GlobaleDaten::Datenbank.get();
    // Without a database the report stays empty and no progress is started.
    if (!db)
        return bericht;
    anzeige.Start(ResImportiere(), int(vorschau.zeilen.size()) - 1);
    TransactionScope scope(db);
    DbNachschlagen nachschlagen(db);
    Import pruefung(nachschlagen);
    ModellSchreiber schreiber(*db, nachschlagen);
    for (const VorschauZeile &zeile : vorschau.zeilen) {
        ModellSchreiber::Modell modell = schreiber.NeuesModell();
        for (int c = 0; c < zeile.zellen.size() && c < vorschau.spaltenNummer.size(); ++c)
            schreiber.SetzeFeld(modell, vorschau.spaltenNummer[c], zeile.zellen[c]);
        // Only a model that was there before the pass is replaced, never one
        // an earlier row of the same file wrote.
        const QString alt =
            ueberschreiben && zeile.ersetzen ? GetModellID(modell.schluessel, schreiber.Geschrieben()) : QString();
        // Each row gets its own savepoint, so a failed row undoes only its own writes while the
        // transaction goes on.
        Savepoint teil(db);
        QString grund;
        const bool geschrieben = schreiber.Schreibe(modell, pruefung, alt, basisOrdner, grund);
        if (!geschrieben)
            teil.setFailed();
        // A row counts only when both the writer and the savepoint's end succeed. When the writer
        // gave no reason, the database's error is reported instead.
        if (teil.end() && geschrieben) {
            ++bericht.importiert;
        } else {
            // Every row not written says why in the error list.
            if (grund.isEmpty())
                grund = ModellSchreiber::DbFehler(*db);
            bericht.fehler.append(StringUtils::ErsetzeText(ResZeileFehler(), QString::number(zeile.quellZeile), grund));
        }
        anzeige.Weiter();
        DoEvents();
    }
    TabellenImport::SchliesseAb(bericht, scope, anzeige);
    return bericht;
}

} // namespace TabellenImport
