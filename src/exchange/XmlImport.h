// The XML import over the file the XML export writes: the whole document is
// read once; the test pass lists every fault with the model element's
// position, and the import pass writes the tested document (never the file
// again) as new models with their dependent rows, one transaction with a
// savepoint per model element.
#pragma once

#include "exchange/TabellenImport.h"

#include <QDomDocument>
#include <QList>
#include <QString>

class Arbeitsanzeige;
class ImportNachschlagen;

struct XmlFehler {
    int zeile = 0; // the model element's position in its list, from 1
    QString feld;  // the element's name as written, or a block's title
    QString text;
    bool operator==(const XmlFehler &) const = default;
};

class XmlImport
{
public:
    // The largest file read, the deepest nesting and the most text in
    // characters: no file can hold more text than the largest file.
    static constexpr qint64 MaxDateiGroesse = 256LL * 1024 * 1024;
    static constexpr int MaxTiefe = 64;
    static constexpr qint64 MaxText = MaxDateiGroesse;

    // Reads the file; false with the reason when it cannot be read, is not
    // well-formed, declares entities, nests deeper than MaxTiefe or holds
    // more text than maxText. Relative picture names resolve inside the
    // file's folder.
    bool Lade(const QString &pfad, QString &fehler);
    bool LadeDaten(const QByteArray &daten, const QString &basisOrdner, QString &fehler, qint64 maxText = MaxText);

    // Checks every model element of the loaded document.
    QList<XmlFehler> Teste(ImportNachschlagen &nachschlagen, bool ergaenzen, Arbeitsanzeige &anzeige);

    // Writes every model element of the loaded document into the open
    // collection; with ueberschreiben a model equal on the key fields is
    // replaced. An element that fails rolls back alone and is reported.
    ImportBericht Importiere(bool ueberschreiben, Arbeitsanzeige &anzeige);

    QString BasisOrdner() const { return m_basisOrdner; }
    bool Geladen() const { return !m_dokument.isNull(); }

    static QString ResElementFehler(); // "Element ^1 was not imported: ^2"

private:
    // The model elements of every list element, each with its position.
    QList<std::pair<int, QDomElement>> ModellElemente() const;

    QDomDocument m_dokument;
    QString m_basisOrdner;
};
