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

// The copy is made, and the progress counted, by the MB of the file chosen.
constexpr qint64 Stueck = 1024 * 1024;

int Schritte(qint64 bytes)
{
    return int((bytes + Stueck - 1) / Stueck);
}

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
    return kopie.Fehlerhaft() ? kopie.Fehler() : utf8.Grund();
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
    // Each MB of the file is a step when copied and again when read through.
    const int schritte = Schritte(datei.size());
    anzeige.StartAbbrechbar(ResLese(), 2 * schritte);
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
    return Pruefe(fehler, anzeige, schritte);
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

bool XmlImport::Zwischendurch()
{
    DoEvents();
    return true;
}

QIODevice *XmlImport::Quelle()
{
    if (m_kopie) {
        // The copy as written, even when its name was taken meanwhile.
        m_kopie->seek(0);
        return m_kopie.get();
    }
    m_puffer.close();
    m_puffer.setBuffer(&m_daten);
    m_puffer.open(QIODevice::ReadOnly);
    return &m_puffer;
}

bool XmlImport::Pruefe(QString &fehler, Arbeitsanzeige &anzeige, int schritte)
{
    QIODevice *quelle = Quelle();
    const qint64 groesse = std::max<qint64>(quelle->size(), 1);
    int gezeigt = 0;
    // The copy's bytes read as a share of the steps, so a copy larger than
    // the file (a transcoded one) ends at the bar's end too. The reader
    // reads ahead: the last step waits until the copy is read through.
    const auto weiter = [&] {
        const int ziel = int(std::min<qint64>(quelle->pos() * schritte / groesse, schritte - 1));
        for (; gezeigt < ziel; ++gezeigt)
            anzeige.Weiter();
        return !anzeige.Gestoppt();
    };
    XmlModellStrom strom(quelle, m_maxText, weiter);
    int zeile = 0;
    m_modelle = 0;
    bool gestoppt = false;
    while (!gestoppt && strom.Naechstes(nullptr, zeile)) {
        ++m_modelle;
        gestoppt = !weiter();
    }
    m_abgebrochen = gestoppt || strom.Gestoppt();
    m_geladen = !strom.Fehler() && !m_abgebrochen;
    for (; m_geladen && gezeigt < schritte; ++gezeigt)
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
    XmlModellStrom strom(Quelle(), m_maxText, Zwischendurch);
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
