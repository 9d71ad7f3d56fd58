#include "XmlImport.h"

#include "core/DoEvents.h"
#include "core/Lokalisierung.h"
#include "core/Resourcen.h"
#include "core/StringUtils.h"
#include "db/Arbeitsanzeige.h"
#include "exchange/Import.h"
#include "exchange/ImportKopie.h"
#include "exchange/XmlBloecke.h"
#include "exchange/XmlKopie.h"
#include "exchange/XmlModellStrom.h"
#include "exchange/XmlWerte.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

using namespace Qt::Literals::StringLiterals;

namespace {

// The copy is made, and the progress counted, by the MB.
constexpr qint64 Stueck = 1024 * 1024;

QString ResLese()
{
    return Lokalisiert("ImportDialogXML.ResLese", u"Reading the file..."_s);
}

// The checks of one model element; the category chain starts anew.
void TesteModell(const XmlElement &modell, Import &pruefung, bool ergaenzen, const QString &basisOrdner,
                 const XmlBloecke::Meldung &melde)
{
    pruefung.ResetKategorien();
    for (const XmlElement &kind : modell.kinder) {
        if (const XmlBloecke::Block *block = XmlBloecke::BlockVon(kind)) {
            XmlBloecke::Teste(*block, kind, pruefung, ergaenzen, basisOrdner, melde);
            continue;
        }
        if (kind.knoten > 1) // elements inside: no field
            continue;
        const ImportFelder::Feld *feld = ImportFelder::FeldNummer(ImportFelder::FeldVonElement(kind.name));
        if (!feld)
            continue;
        const QString roh = XmlWerte::Wert(kind);
        const QString wert = feld->art == ImportFelder::Art::Vorgabe ? XmlWerte::DekodierHex(roh) : roh;
        QString meldung;
        if (!pruefung.TesteFeld(*feld, wert, ergaenzen, basisOrdner, meldung))
            melde(kind.name, StringUtils::ErsetzeText(meldung, roh));
    }
}

// Why the copy stopped: a copy that cannot be written names its folder.
QString Grund(const ImportKopie &kopie, const XmlKopie &utf8)
{
    return kopie.error() != QFileDevice::NoError ? kopie.Fehler() : utf8.Grund();
}

} // namespace

QString XmlImport::ResElementFehler()
{
    return Lokalisiert("ImportDialogXML.ResElementFehler", u"Element ^1 was not imported: ^2"_s);
}

XmlImport::XmlImport() = default;
XmlImport::~XmlImport() = default;

bool XmlImport::Lade(const QString &pfad, QString &fehler, Arbeitsanzeige &anzeige)
{
    m_geladen = false;
    m_abgebrochen = false;
    m_daten.clear();
    m_kopie.reset();
    QFile datei(pfad);
    if (!QFileInfo(pfad).isFile() || !datei.open(QIODevice::ReadOnly)) {
        fehler = XmlBloecke::ResXMLFehler();
        return false;
    }
    if (datei.size() > MaxDateiGroesse) {
        fehler = XmlVorpruefung::ResZuGross(MaxDateiGroesse);
        return false;
    }
    // The passes read a private copy: what the test pass saw is imported,
    // whatever becomes of the file meanwhile.
    auto kopie = ImportKopie::Neu(fehler);
    if (!kopie)
        return false;
    // Each MB is a step when copied and again when read through.
    anzeige.StartAbbrechbar(ResLese(), int(2 * ((datei.size() + Stueck - 1) / Stueck)));
    const auto ende = qScopeGuard([&anzeige] { anzeige.Ende(); });
    XmlKopie utf8(*kopie, datei.size());
    QByteArray stueck(Stueck, Qt::Uninitialized);
    qint64 gelesen = 0, n = 0;
    while ((n = datei.read(stueck.data(), stueck.size())) > 0) {
        gelesen += n;
        if (gelesen > MaxDateiGroesse) {
            fehler = XmlVorpruefung::ResZuGross(MaxDateiGroesse);
            return false;
        }
        if (!utf8.Lies(QByteArrayView(stueck.constData(), n))) {
            fehler = Grund(*kopie, utf8);
            return false;
        }
        anzeige.Weiter();
        if (anzeige.Gestoppt()) {
            m_abgebrochen = true;
            return false;
        }
    }
    if (n < 0 || !utf8.Ende()) {
        fehler = n < 0 ? XmlBloecke::ResXMLFehler() : Grund(*kopie, utf8);
        return false;
    }
    if (!kopie->flush()) {
        fehler = kopie->Fehler();
        return false;
    }
    m_kopie = std::move(kopie);
    m_basisOrdner = QFileInfo(pfad).absolutePath();
    m_maxText = MaxText;
    return Pruefe(fehler, anzeige);
}

bool XmlImport::LadeDaten(const QByteArray &daten, const QString &basisOrdner, QString &fehler, qint64 maxText,
                          qint64 maxGroesse)
{
    m_geladen = false;
    m_abgebrochen = false;
    m_kopie.reset();
    m_daten.clear();
    if (daten.size() > MaxDateiGroesse) {
        fehler = XmlVorpruefung::ResZuGross(MaxDateiGroesse);
        return false;
    }
    // Judged and read as the copy of a file is.
    QBuffer kopie(&m_daten);
    kopie.open(QIODevice::WriteOnly);
    XmlKopie utf8(kopie, daten.size(), maxText, maxGroesse);
    if (!utf8.Lies(daten) || !utf8.Ende()) {
        fehler = utf8.Grund();
        m_daten.clear();
        return false;
    }
    m_basisOrdner = basisOrdner;
    m_maxText = maxText;
    return Pruefe(fehler);
}

std::unique_ptr<QIODevice> XmlImport::Quelle() const
{
    std::unique_ptr<QIODevice> quelle;
    if (m_kopie) {
        quelle = std::make_unique<QFile>(m_kopie->fileName());
    } else {
        auto puffer = std::make_unique<QBuffer>();
        puffer->setData(m_daten);
        quelle = std::move(puffer);
    }
    quelle->open(QIODevice::ReadOnly);
    return quelle;
}

bool XmlImport::Pruefe(QString &fehler, Arbeitsanzeige &anzeige)
{
    const auto quelle = Quelle();
    XmlModellStrom strom(quelle.get(), m_maxText);
    int zeile = 0;
    qint64 gezeigt = 0;
    m_modelle = 0;
    while (strom.Naechstes(nullptr, zeile)) {
        ++m_modelle;
        for (; gezeigt + Stueck <= quelle->pos(); gezeigt += Stueck)
            anzeige.Weiter();
        if (anzeige.Gestoppt()) {
            m_abgebrochen = true;
            break;
        }
    }
    m_geladen = !strom.Fehler() && !m_abgebrochen;
    for (; m_geladen && gezeigt < quelle->size(); gezeigt += Stueck)
        anzeige.Weiter();
    if (!m_geladen) {
        if (!m_abgebrochen)
            fehler = XmlBloecke::ResXMLFehler();
        m_kopie.reset();
        m_daten.clear();
    }
    return m_geladen;
}

QList<XmlFehler> XmlImport::Teste(ImportNachschlagen &nachschlagen, bool ergaenzen, Arbeitsanzeige &anzeige)
{
    QList<XmlFehler> fehler;
    m_weitereFehler = 0;
    if (!m_geladen)
        return fehler;
    Import pruefung(nachschlagen);
    anzeige.Start(Resourcen::ResTesten(), 0);
    const auto quelle = Quelle();
    XmlModellStrom strom(quelle.get(), m_maxText);
    XmlElement modell;
    int zeile = 0;
    while (strom.Naechstes(&modell, zeile)) {
        pruefung.SetzeDatumsform(strom.Datumsform());
        TesteModell(modell, pruefung, ergaenzen, m_basisOrdner, [&](const QString &feld, const QString &text) {
            if (fehler.size() < MaxFehler)
                fehler.append({zeile, feld, text});
            else
                ++m_weitereFehler;
        });
        DoEvents();
    }
    m_geladen = !strom.Fehler();
    anzeige.Ende();
    return fehler;
}
