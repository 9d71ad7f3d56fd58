// Lookups of default-value and category texts, and the list filters.
#include "Nachschlagen.h"

#include "core/GlobaleDaten.h"
#include "db/Datenbank.h"
#include "sql/CellStore.h"
#include "sql/Connection.h"
#include "sql/RecordSet.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace Hilfsroutinen {

namespace {

// A hit returns at once with no select, even when the cached text is empty. On a miss it runs the
// select and caches the Wert it reads. A null record set counts as a failed select: nothing is
// cached, and the next call tries again.
QString Nachschlagen(QHash<QString, QString> &puffer, const QString &schluessel,
                     DBInterface::Auswahl (*auswahl)(const QString &))
{
    const auto it = puffer.constFind(schluessel);
    if (it != puffer.constEnd())
        return *it;
    const DBInterface::Auswahl rs = auswahl(schluessel);
    if (!rs)
        return {};
    const QString wert = rs->text(u"Wert"_s);
    puffer.insert(schluessel, wert);
    return wert;
}

} // namespace

QString ID2Vorgabe(const QString &id)
{
    return Nachschlagen(GlobaleDaten::VorgabePuffer, id, &DBInterface::DBSelVorgabewerteID);
}

// Duplicate and already cached IDs are dropped first. The rest are read in chunks of 500, so 1200
// open IDs take three selects of 500, 500 and 200.
void LadeVorgaben(const QStringList &ids)
{
    Connection *db = GlobaleDaten::Datenbank.get();
    QSet<QString> offen;
    for (const QString &id : ids) {
        if (!GlobaleDaten::VorgabePuffer.contains(id))
            offen.insert(id);
    }
    const QStringList liste(offen.cbegin(), offen.cend());
    // Within every server's limit of bound values.
    constexpr qsizetype Portion = 500;
    for (qsizetype von = 0; db && von < liste.size(); von += Portion) {
        const QStringList teil = liste.mid(von, Portion);
        // There is one bound placeholder per ID: three IDs give "in (?, ?, ?)".
        const QString sql = u"select ID, Wert from Vorgabewerte where ID in ("_s +
                            QStringList(teil.size(), u"?"_s).join(u", "_s) + u')';
        const QVariantList werte(teil.cbegin(), teil.cend());
        const auto rs = db->select(sql, werte);
        // Chunks read before the failure stay cached; the failed chunk and all later ones get
        // nothing.
        if (!rs)
            return; // a failed select caches nothing, as ID2Vorgabe
        QHash<QString, QString> gefunden;
        for (; !rs->eof(); rs->moveNext()) {
            const QString id = rs->text(u"ID"_s);
            if (!gefunden.contains(id)) // a repeated ID: its first row, as ID2Vorgabe reads it
                gefunden.insert(id, rs->text(u"Wert"_s));
        }
        // Every ID of the chunk is given an entry. An ID with no row gets the empty text, so
        // ID2Vorgabe does not select it again.
        for (const QString &id : teil)
            GlobaleDaten::VorgabePuffer.insert(id, gefunden.value(id));
    }
}

QString Nummer2Kategorie(const QString &nummer)
{
    return Nachschlagen(GlobaleDaten::KategorienPuffer, nummer, &DBInterface::DBSelKategorienNummer);
}

// Gives the empty text both when the select fails and when no row matches.
QString Vorgabe2ID(const QString &wert, const QString &art)
{
    const DBInterface::Auswahl rs = DBInterface::DBSelVorgabewerteWertArt(wert, art);
    return rs && !rs->eof() ? rs->text(u"ID"_s) : QString();
}

void LeerePuffer()
{
    GlobaleDaten::KategorienPuffer.clear();
    GlobaleDaten::VorgabePuffer.clear();
}

// Sections are counted from 1. For "A\tB\tC", n = 2 gives "B", n = 0 gives the empty text, and n =
// 5 gives the empty text because it lies beyond the last section.
QString GetListenTitel(const QString &liste, int n)
{
    if (n < 1)
        return {};
    return liste.section(u'\t', n - 1, n - 1);
}

bool IsAusgebenPopup(bool &ausgeben, const RecordSet &zeile, const QString &spalte, bool aktiviert,
                     const DBInterface::PopupWahl &wahl)
{
    if (!aktiviert || !wahl.aktiv())
        return true;
    // The result is AND-combined with the earlier pop-ups, so once one filter has rejected the row
    // it stays rejected.
    ausgeben = ausgeben && zeile.text(spalte).compare(wahl.tag.toString(), Qt::CaseInsensitive) == 0;
    return ausgeben;
}

// Runs one select per model and compares the train exactly, with case mattering, unlike the pop-up
// filter. When the select fails, the model is not shown.
bool IsAusgeben(const RecordSet &modell, const DBInterface::PopupWahl &zug)
{
    if (!zug.aktiv())
        return true;
    const DBInterface::Auswahl rs = DBInterface::DBSelZugbildungModellID(modell.text(u"ID"_s));
    const QString gesucht = zug.tag.toString();
    for (; rs && !rs->eof(); rs->moveNext()) {
        if (rs->text(u"Zug"_s) == gesucht)
            return true;
    }
    return false;
}

// A negative place or a cell with no UTF-8 bytes goes straight to ID2Vorgabe, with the empty text
// for -1. Any other cell is looked up by a view of its bytes. When the ID matches the previous
// cell's, m_letzter answers with no hashing at all. The views point into the store, so the store
// must outlive this object.
QString VorgabeNamen::Name(qsizetype at)
{
    QByteArrayView bytes;
    if (at < 0 || !m_werte.utf8(at, bytes))
        return ID2Vorgabe(at < 0 ? QString() : m_werte.text(at));
    const std::string_view id(bytes.data(), size_t(bytes.size()));
    if (!m_letzter || m_letzter->first != id) {
        auto eintrag = m_namen.find(id);
        if (eintrag == m_namen.end())
            eintrag = m_namen.emplace(id, ID2Vorgabe(QString::fromUtf8(bytes))).first;
        m_letzter = &*eintrag;
    }
    return m_letzter->second;
}

} // namespace Hilfsroutinen
