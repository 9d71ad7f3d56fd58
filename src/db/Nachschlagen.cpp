// Lookups of default-value and category texts, and the list filters.
#include "Nachschlagen.h"

#include "core/GlobaleDaten.h"
#include "sql/CellStore.h"
#include "sql/RecordSet.h"

using namespace Qt::Literals::StringLiterals;

namespace Hilfsroutinen {

namespace {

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

QString Nummer2Kategorie(const QString &nummer)
{
    return Nachschlagen(GlobaleDaten::KategorienPuffer, nummer, &DBInterface::DBSelKategorienNummer);
}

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
    ausgeben = ausgeben && zeile.text(spalte).compare(wahl.tag.toString(), Qt::CaseInsensitive) == 0;
    return ausgeben;
}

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
