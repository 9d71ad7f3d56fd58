// The XML import over the file the XML export writes, read as a stream one
// model element at a time: the file is copied once as UTF-8 (XmlKopie), so
// both passes read what was judged and tested; the test pass lists every fault with the model element's
// position, and the import pass writes the tested file (never the file as
// changed since) as new models with their dependent rows, one transaction
// with a savepoint per model element.
#pragma once

#include "db/Arbeitsanzeige.h"
#include "exchange/TabellenImport.h"
#include "exchange/XmlVorpruefung.h"

#include <QBuffer>
#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

class ImportKopie;
class ImportNachschlagen;
class QIODevice;

struct XmlFehler {
    int zeile = 0; // the model element's position in its list, from 1
    QString feld;  // the element's name as written, or a block's title
    QString text;
    bool operator==(const XmlFehler &) const = default;
};

class XmlImport
{
public:
    // The largest file read, the deepest nesting and the most text of one
    // model element (XmlVorpruefung::MaxModellText). Memory follows the
    // largest model, not the file: the export of a collection of a few
    // hundred thousand models must come back.
    static constexpr qint64 MaxDateiGroesse = XmlVorpruefung::MaxGroesse;
    static constexpr int MaxTiefe = XmlVorpruefung::MaxTiefe;
    static constexpr qint64 MaxText = XmlVorpruefung::MaxModellText;
    // The fault rows a test pass keeps; the rest are only counted.
    static constexpr qsizetype MaxFehler = 1000;

    XmlImport();
    ~XmlImport();

    // Copies the file into the cache folder (ImportKopie) as UTF-8 judged
    // by the pre-pass (XmlKopie) and reads it through once, with progress
    // the user may stop; false with the reason when it cannot be read or
    // copied, is larger than MaxDateiGroesse, is refused by the copy and its
    // pre-pass, is not well-formed or holds a model element of more text than
    // maxText, and false without a reason when the user stopped it
    // (Abgebrochen()): then no copy is left and nothing is loaded.
    // Relative picture names resolve inside the file's folder.
    bool Lade(const QString &pfad, QString &fehler, Arbeitsanzeige &anzeige = KeineAnzeige());
    bool LadeDaten(const QByteArray &daten, const QString &basisOrdner, QString &fehler, qint64 maxText = MaxText,
                   qint64 maxGroesse = MaxDateiGroesse);

    // Checks every model element of the loaded file: the first MaxFehler
    // faults, the rest counted in WeitereFehler(). Geladen() is false after
    // a pass that could not read the file to its end.
    QList<XmlFehler> Teste(ImportNachschlagen &nachschlagen, bool ergaenzen, Arbeitsanzeige &anzeige);
    qsizetype WeitereFehler() const { return m_weitereFehler; }

    // Writes every model element of the loaded document into the open
    // collection; with ueberschreiben a model equal on the key fields is
    // replaced. An element that fails rolls back alone and is reported.
    ImportBericht Importiere(bool ueberschreiben, Arbeitsanzeige &anzeige);

    QString BasisOrdner() const { return m_basisOrdner; }
    bool Geladen() const { return m_geladen; }
    bool Abgebrochen() const { return m_abgebrochen; }

    static QString ResElementFehler(); // "Element ^1 was not imported: ^2"

private:
    // The yield of the test and import passes, inside a model element too.
    static bool Zwischendurch();
    // The loaded file from its start: the private copy, held open since it
    // was written, or the bytes given.
    QIODevice *Quelle();
    // Reads the loaded file through with the stream reader: as many steps
    // of the progress as MB of the file chosen, whatever the copy's size.
    bool Pruefe(QString &fehler, Arbeitsanzeige &anzeige = KeineAnzeige(), int schritte = 0);

    std::unique_ptr<ImportKopie> m_kopie;
    QByteArray m_daten;
    QBuffer m_puffer; // reads m_daten
    QString m_basisOrdner;
    qint64 m_maxText = MaxText;
    int m_modelle = 0; // model elements in the file
    qsizetype m_weitereFehler = 0;
    bool m_geladen = false;
    bool m_abgebrochen = false;
};
