// The cell checks every import shares: each takes the cell's text, answers
// valid or not and, for a refused text, gives its message with "^1" left for
// the refused value. The pick-list check can add a missing value on the
// spot. Also the category chain and picture lookup both passes use.
#pragma once

#include "exchange/ImportFelder.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>

class ImportNachschlagen;

class Import
{
public:
    explicit Import(ImportNachschlagen &nachschlagen);

    // The messages, as the user reads them.
    static QString ResFehlerKategorie();
    static QString ResFehlerVorgabe();
    static QString ResFehlerTextLaenge();
    static QString ResFehlerZahl();
    static QString ResFehlerBoolean();
    static QString ResFehlerFlieskomma();
    static QString ResFehlerDatum();
    static QString ResFehlerBetrag();
    static QString ResFehlerBild();

    // Remembers the text as the name of level index+1 (index 0 to 4) and
    // checks the chain of the remembered names from level 1 up to it.
    bool TesteKategorie(const QString &text, int index, QString &meldung);
    // Forgets the remembered names: at the start of every row or element.
    void ResetKategorien();
    bool TesteVorgabewerte(const QString &text, const QString &art, bool ergaenzen, QString &meldung);
    bool TesteTextLaenge(const QString &text, int maximum, QString &meldung);
    // Digits and "-"; with nullErlaubt off the value must be above 0. A
    // value beyond the 32-bit columns is refused.
    bool TesteZahl(const QString &text, bool nullErlaubt, QString &meldung);
    bool TesteBoolean(const QString &text, QString &meldung);
    bool TesteFlieskomma(const QString &text, QString &meldung);
    // In the date form set by SetzeDatumsform, else in the display form.
    bool TesteDatum(const QString &text, QString &meldung);
    bool TesteBetrag(const QString &text, QString &meldung);
    bool TesteBild(const QString &text, const QString &basisOrdner, QString &meldung);

    // The check of a model field by its kind, as both imports run it.
    bool TesteFeld(const ImportFelder::Feld &feld, const QString &text, bool ergaenzen,
                   const QString &basisOrdner, QString &meldung);

    // The category numbers of the five names along the tree: "Top" for an
    // empty level (the parent stays) and for a name not found below it.
    std::array<QString, 5> ImportiereKategorie(const std::array<QString, 5> &namen);

    // The picture file a cell names: an absolute path of a regular file, or
    // a name inside the base folder (never outside it); empty when neither.
    static QString BildDatei(const QString &text, const QString &basisOrdner);

    ImportNachschlagen &Nachschlagen() { return m_nachschlagen; }

    // The date format index the source's dates are written in (a file that
    // says its form); nullopt, the default, reads them in the display form.
    void SetzeDatumsform(std::optional<int> format) { m_datumsform = format; }

private:
    ImportNachschlagen &m_nachschlagen;
    QDate m_heute; // the day the pass started: the part a date leaves out
    std::optional<int> m_datumsform;
    std::array<QString, 5> m_testKategorien;
};

// The value of a switch cell: one character that is neither "0" nor a blank.
bool ImportSchalter(const QString &text);
// The value of a count cell: its leading whole number.
int ImportAnzahl(const QString &text);
