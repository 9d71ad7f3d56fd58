#include "XmlImport.h"

#include "core/DoEvents.h"
#include "core/Lokalisierung.h"
#include "core/Resourcen.h"
#include "core/StringUtils.h"
#include "db/Arbeitsanzeige.h"
#include "exchange/Import.h"
#include "exchange/XmlBloecke.h"
#include "exchange/XmlWerte.h"

#include <QFile>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace {

// The checks of one model element; the category chain starts anew.
void TesteModell(const QDomElement &modell, Import &pruefung, bool ergaenzen, const QString &basisOrdner,
                 const XmlBloecke::Meldung &melde)
{
    pruefung.ResetKategorien();
    for (QDomNode kind = modell.firstChild(); !kind.isNull(); kind = kind.nextSibling()) {
        if (!kind.isElement())
            continue;
        if (const XmlBloecke::Block *block = XmlBloecke::BlockVon(kind)) {
            XmlBloecke::Teste(*block, kind, pruefung, ergaenzen, basisOrdner, melde);
            continue;
        }
        if (!kind.firstChild().nextSibling().isNull()) // several child nodes
            continue;
        const ImportFelder::Feld *feld = ImportFelder::FeldNummer(ImportFelder::FeldVonElement(kind.nodeName()));
        if (!feld)
            continue;
        const QString roh = XmlWerte::Wert(kind);
        const QString wert = feld->art == ImportFelder::Art::Vorgabe ? XmlWerte::DekodierHex(roh) : roh;
        QString meldung;
        if (!pruefung.TesteFeld(*feld, wert, ergaenzen, basisOrdner, meldung))
            melde(kind.nodeName(), StringUtils::ErsetzeText(meldung, roh));
    }
}

} // namespace

QString XmlImport::ResElementFehler()
{
    return Lokalisiert("ImportDialogXML.ResElementFehler", u"Element ^1 was not imported: ^2"_s);
}

bool XmlImport::Lade(const QString &pfad, QString &fehler)
{
    m_dokument.clear();
    QFile datei(pfad);
    if (!QFileInfo(pfad).isFile() || !datei.open(QIODevice::ReadOnly)) {
        fehler = datei.errorString();
        return false;
    }
    if (datei.size() > MaxDateiGroesse) {
        fehler = XmlBloecke::ResXMLFehler();
        return false;
    }
    return LadeDaten(datei.read(MaxDateiGroesse), QFileInfo(pfad).absolutePath(), fehler);
}

bool XmlImport::LadeDaten(const QByteArray &daten, const QString &basisOrdner, QString &fehler)
{
    m_dokument.clear();
    m_basisOrdner = basisOrdner;
    // Qt's reader resolves only the predefined and internal entities (with a
    // limit on their expansion) and drops whitespace-only text.
    if (!m_dokument.setContent(daten)) {
        fehler = XmlBloecke::ResXMLFehler();
        m_dokument.clear();
        return false;
    }
    return true;
}

QList<std::pair<int, QDomElement>> XmlImport::ModellElemente() const
{
    QList<std::pair<int, QDomElement>> modelle;
    const QDomElement wurzel = m_dokument.documentElement();
    for (QDomElement liste = wurzel.firstChildElement(); !liste.isNull(); liste = liste.nextSiblingElement()) {
        if (liste.tagName().compare(u"Liste"_s, Qt::CaseInsensitive) != 0)
            continue;
        int zeile = 0;
        for (QDomElement m = liste.firstChildElement(); !m.isNull(); m = m.nextSiblingElement())
            modelle.append({++zeile, m});
    }
    return modelle;
}

QList<XmlFehler> XmlImport::Teste(ImportNachschlagen &nachschlagen, bool ergaenzen, Arbeitsanzeige &anzeige)
{
    QList<XmlFehler> fehler;
    Import pruefung(nachschlagen);
    anzeige.Start(Resourcen::ResTesten(), 0);
    for (const auto &[zeile, modell] : ModellElemente()) {
        const int z = zeile;
        TesteModell(modell, pruefung, ergaenzen, m_basisOrdner, [&](const QString &feld, const QString &text) {
            fehler.append({z, feld, text});
        });
        DoEvents();
    }
    anzeige.Ende();
    return fehler;
}
