/*
 * Runs the model statement for the filter and, when a train is chosen, narrows the rows to the
 * models that hold it. It then hands the record set to ModellListenDaten together with the
 * reference tables its columns need. Fuelle keeps a fixed order. Beginne empties the list first,
 * so a failing statement leaves it empty. The train's rows are found while the record set is still
 * local, before SetzeAuswahl takes it over. BehalteZeilen then replaces the full row list that
 * SetzeAuswahl built.
 */
#include "ModellListeFuellen.h"

#include "core/DoEvents.h"
#include "sql/RecordSet.h"
#include "modellist/ModellListenDaten.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;
using ModellSpalten::Regel;

namespace ModellListeFuellen {

namespace {

ModellListenDaten::Werte LeseWerte(DBInterface::Auswahl auswahl, const QString &schluessel)
{
    ModellListenDaten::Werte werte;
    if (!auswahl)
        return werte;
    // Keys are the stored UTF-8 bytes, so cells are matched without decoding; a duplicate key
    // keeps the later row's value.
    for (; !auswahl->eof(); auswahl->moveNext())
        werte.insert(auswahl->text(schluessel).toUtf8(), auswahl->text(u"Wert"_s));
    return werte;
}


// The IDs of the models that hold the train, as stored bytes; none when the
// train's entries cannot be read.
QSet<QByteArray> ModelleDesZuges(const QString &zugId)
{
    QSet<QByteArray> modelle;
    auto auswahl = DBInterface::DBSelZugbildungZugID(zugId);
    if (!auswahl)
        return modelle;
    for (; !auswahl->eof(); auswahl->moveNext())
        modelle.insert(auswahl->text(u"ModellID"_s).toUtf8());
    return modelle;
}

// The rows of the statement whose model holds the train.
std::vector<int> ZeilenDesZuges(RecordSet &auswahl, const QSet<QByteArray> &modelle)
{
    std::vector<int> zeilen;
    const int idFeld = auswahl.fieldIndex(u"ID"_s);
    // Without an ID field no row matches, so a train filter leaves the list empty.
    if (idFeld < 0)
        return zeilen;
    const CellStore &werte = auswahl.store();
    const qsizetype breite = auswahl.fieldCount();
    for (int r = 0; r < auswahl.recordCount(); ++r) {
        const qsizetype at = qsizetype(r) * breite + idFeld;
        QByteArrayView bytes;
        // fromRawData borrows the store's bytes for the lookup instead of copying them.
        const QByteArray id = werte.utf8(at, bytes) ? QByteArray::fromRawData(bytes.data(), bytes.size())
                                                    : werte.text(at).toUtf8();
        if (modelle.contains(id))
            zeilen.push_back(r);
        DoEvents(); // timers and painting go on; user input waits for the end of the fill
    }
    return zeilen;
}

} // namespace

ModellListenDaten::Nachschlagen LeseNachschlagen(const ModellListenDaten &daten)
{
    bool vorgaben = false;
    bool kategorien = false;
    // Only the reference tables that some column's rule looks up are read.
    for (int c = 0; c < daten.Spalten(); ++c) {
        if (const ModellSpalten::Spalte *s = daten.Spalte(c)) {
            vorgaben |= s->regel == Regel::Vorgabe;
            kategorien |= s->regel == Regel::Kategorie;
        }
    }
    ModellListenDaten::Nachschlagen n;
    if (vorgaben)
        n.vorgaben = LeseWerte(DBInterface::DBSelVorgabewerte(), u"ID"_s);
    if (kategorien)
        n.kategorien = LeseWerte(DBInterface::DBSelKategorien(), u"Nummer"_s);
    return n;
}

bool Fuelle(const QStringList &titelNamen, const DBInterface::ModellListenFilter &filter, const QString &zugId,
            ModellListenDaten &daten)
{
    daten.Beginne(titelNamen);
    auto auswahl = DBInterface::DBSelModelle(titelNamen, filter);
    if (!auswahl)
        return false;
    // The statement is dropped, and the list keeps no columns and no rows.
    if (titelNamen.isEmpty())
        return true; // no column: no row
    DoEvents();
    std::vector<int> zug;
    if (!zugId.isEmpty())
        zug = ZeilenDesZuges(*auswahl, ModelleDesZuges(zugId));
    daten.SetzeAuswahl(std::move(auswahl), LeseNachschlagen(daten));
    // Rows stay in statement order; only those of the train's models remain.
    if (!zugId.isEmpty())
        daten.BehalteZeilen(std::move(zug));
    return true;
}

} // namespace ModellListeFuellen
