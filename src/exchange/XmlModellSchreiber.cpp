/*
 * Writes one model element of an XML file into the database. Schreibe sorts the element's children
 * into fields, the styled note column and dependent blocks, then under one savepoint inserts the
 * model, hands each block to XmlBloecke::Importiere with this object as its Schreiber, deletes the
 * replaced model and stores the pictures. The blocks call back into Fuege and Bild, which touch
 * only the tables IstBlockTabelle lists. Fuege keeps one prepared insert per table.
 */
#include "XmlModellSchreiber.h"

#include "core/Resourcen.h"
#include "db/BildSpeicher.h"
#include "exchange/Import.h"
#include "exchange/ImportFelder.h"
#include "exchange/ImportNachschlagen.h"
#include "exchange/TabellenImport.h"
#include "exchange/XmlWerte.h"
#include "sql/Connection.h"
#include "sql/DBError.h"
#include "sql/RecordSet.h"
#include "sql/Savepoint.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace {

// The tables a block writes; a table name never comes from the file.
bool IstBlockTabelle(const QString &tabelle)
{
    for (const char16_t *t : {u"Historie", u"ErsatzTeile", u"Funktionen", u"Zugbildung", u"Lebenslauf", u"Dokumente"})
        if (tabelle == QStringView(t))
            return true;
    return false;
}

} // namespace

XmlModellSchreiber::XmlModellSchreiber(Connection &db, ImportNachschlagen &nachschlagen, const QString &basisOrdner)
    : m_db(db)
    , m_nachschlagen(nachschlagen)
    , m_basisOrdner(basisOrdner)
    , m_modelle(db, nachschlagen)
    , m_notiz(XmlWerte::ElementName(Resourcen::ResNotiz()))
    , m_notizRtf(m_notiz + u"RTF"_s)
{
}

XmlModellSchreiber::~XmlModellSchreiber() = default;

bool XmlModellSchreiber::Schreibe(const XmlElement &element, Import &pruefung, bool ueberschreiben, QString &grund)
{
    ModellSchreiber::Modell modell = m_modelle.NeuesModell();
    QList<std::pair<const XmlBloecke::Block *, const XmlElement *>> bloecke;
    for (const XmlElement &kind : element.kinder) {
        // A nonzero result is a field number; 0 falls through to the notes and the blocks.
        if (const int n = ImportFelder::FeldVonElement(kind.name)) {
            const bool hex = ImportFelder::FeldNummer(n)->art == ImportFelder::Art::Vorgabe;
            const QString wert = XmlWerte::Wert(kind);
            m_modelle.SetzeFeld(modell, n, hex ? XmlWerte::DekodierHex(wert) : wert);
        } else if (XmlWerte::IstName(kind, m_notiz))
            m_modelle.SetzeFeld(modell, ImportFelder::Anzahl, XmlWerte::DekodierHex(XmlWerte::Wert(kind)));
        else if (XmlWerte::IstName(kind, m_notizRtf))
            m_modelle.SetzeSpalte(modell, u"NotizStyled"_s, XmlWerte::DekodierHex(XmlWerte::Wert(kind)));
        else if (const XmlBloecke::Block *block = XmlBloecke::BlockVon(kind))
            bloecke.append({block, &kind});
    }
    // Only a model that was there before the pass is replaced: two equal
    // models of one file are both kept.
    const QString alt = ueberschreiben ? TabellenImport::GetModellID(modell.schluessel, m_modelle.Geschrieben())
                                       : QString();
    // Each step below runs only while the ones before succeeded, so the first failure stops the
    // rest and keeps its reason in grund.
    Savepoint teil(&m_db);
    bool ok = teil.ok() && m_modelle.FuegeEin(modell, pruefung, grund);
    for (const auto &[block, knoten] : bloecke)
        ok = ok && XmlBloecke::Importiere(*block, *knoten, modell.id, *this, grund);
    ok = ok && m_modelle.LoescheAlt(alt, grund) && m_modelle.SpeichereBilder(modell, m_basisOrdner, grund);
    // Marking the savepoint failed before end() rolls back the model row, its block rows and the
    // deleted old model together.
    if (!ok)
        teil.setFailed();
    // teil.end() comes first so the savepoint is closed even when ok is already false.
    ok = teil.end() && ok;
    // Every element not written says why in the error list.
    if (!ok && grund.isEmpty())
        grund = ModellSchreiber::DbFehler(m_db);
    return ok;
}

QString XmlModellSchreiber::NeueID()
{
    return m_modelle.NeueID();
}

const QDateTime &XmlModellSchreiber::Heute() const
{
    return m_modelle.Heute();
}

QDate XmlModellSchreiber::Datum(const QString &text) const
{
    return m_modelle.Datum(text);
}

QString XmlModellSchreiber::VorgabeID(const QString &wert, const QString &art)
{
    return m_nachschlagen.VorgabeID(wert, art);
}

bool XmlModellSchreiber::Fuege(const QString &tabelle, const QStringList &spalten, const QVariantList &werte,
                               QString &grund)
{
    // Refused without a reason; Schreibe then takes the database's message.
    if (!IstBlockTabelle(tabelle))
        return false;
    // operator[] adds an empty entry on a table's first use, so its statement is still null there.
    auto &[bekannt, a] = m_einfuegen[tabelle];
    // A block that writes a table with other columns than last time gets a new statement, e.g.
    // columns A, B then A, B, C.
    if (!a || bekannt != spalten) {
        const QStringList fragen(spalten.size(), u"?"_s);
        bekannt = spalten;
        a = m_db.prepare(u"insert into "_s + tabelle + u" ("_s + spalten.join(u", "_s) + u") values ("_s
                         + fragen.join(u", "_s) + u")"_s);
    }
    // A statement that failed to prepare and a failed execute are both reported with the
    // database's error.
    if (a && a->execute(werte))
        return true;
    Debug::DBErrorDebug(&m_db);
    grund = ModellSchreiber::DbFehler(m_db);
    return false;
}

bool XmlModellSchreiber::Bild(const QString &tabelle, const QString &id, const QString &pfad, bool dokument,
                              QString &grund)
{
    const QString datei = Import::BildDatei(pfad, m_basisOrdner);
    const QImage bild = datei.isEmpty() ? QImage() : Hilfsroutinen::GetBildByPfad(datei);
    // No picture file, an image that cannot be read or a table outside the list counts as success:
    // there is nothing to store.
    if (bild.isNull() || !IstBlockTabelle(tabelle))
        return true;
    auto zeile = m_db.select(u"select * from "_s + tabelle + u" where (ID = ?)"_s, {id});
    // A row that cannot be found also leaves the element written, without a picture.
    if (!zeile || zeile->eof())
        return true;
    if (Hilfsroutinen::BildSpeichern(*zeile, u"Bild"_s, bild, datei, dokument ? datei : QString()))
        return true;
    grund = ModellSchreiber::DbFehler(m_db);
    return false;
}
