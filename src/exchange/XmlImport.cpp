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
#include <QXmlStreamReader>

using namespace Qt::Literals::StringLiterals;

namespace {

// An open element of the stream with the text read into it so far.
struct OffenesElement {
    QDomElement element;
    QString text;
    bool hatElemente = false;
};

// Puts the element's text read so far into the tree as one text node. Blank
// text between elements is layout and dropped; the blank value of an element
// without child elements is kept as it stands.
void HaengeText(OffenesElement &offen, bool blatt)
{
    if (offen.text.isEmpty())
        return;
    const bool blank = std::all_of(offen.text.cbegin(), offen.text.cend(), [](QChar c) { return c.isSpace(); });
    if (blatt || !blank)
        offen.element.appendChild(offen.element.ownerDocument().createTextNode(offen.text));
    offen.text.clear();
}

// Builds the tree from the stream node by node, so a file from elsewhere is
// bounded before any of it is expanded: a document type that declares
// entities (the export declares none), nesting deeper than XmlImport::MaxTiefe
// (the export nests six levels) or more text than maxText refuse the file.
// Comments and processing instructions are dropped and the text and CDATA
// sections of an element join into one text: a field's value is its whole
// text. Element names are taken as written, without namespaces.
bool BaueBaum(const QByteArray &daten, qint64 maxText, QDomDocument &dokument)
{
    QXmlStreamReader leser(daten);
    leser.setNamespaceProcessing(false);
    QList<OffenesElement> offen;
    qint64 text = 0;
    while (!leser.atEnd()) {
        switch (leser.readNext()) {
        case QXmlStreamReader::DTD:
            if (!leser.entityDeclarations().isEmpty())
                return false;
            break;
        case QXmlStreamReader::StartElement: {
            if (offen.size() >= XmlImport::MaxTiefe)
                return false;
            QDomElement element = dokument.createElement(leser.qualifiedName().toString());
            if (offen.isEmpty()) {
                dokument.appendChild(element);
            } else {
                HaengeText(offen.last(), false);
                offen.last().hatElemente = true;
                offen.last().element.appendChild(element);
            }
            offen.append({element, {}, false});
            break;
        }
        case QXmlStreamReader::EndElement:
            if (!offen.isEmpty()) {
                OffenesElement zu = offen.takeLast();
                HaengeText(zu, !zu.hatElemente);
            }
            break;
        case QXmlStreamReader::Characters:
            text += leser.text().size();
            if (text > maxText)
                return false;
            if (!offen.isEmpty())
                offen.last().text += leser.text();
            break;
        default:
            break;
        }
    }
    return !leser.hasError() && !dokument.documentElement().isNull();
}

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
        if (!kind.firstChild().nextSibling().isNull()) // elements inside: no field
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

bool XmlImport::LadeDaten(const QByteArray &daten, const QString &basisOrdner, QString &fehler, qint64 maxText)
{
    m_dokument.clear();
    m_basisOrdner = basisOrdner;
    if (!BaueBaum(daten, maxText, m_dokument)) {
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
