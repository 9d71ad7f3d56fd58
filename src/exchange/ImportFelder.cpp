/*
 * Holds the table of the seventy import fields and derives from it the lookups the imports use: by
 * number, by localized title or XML element name, and the empty model. Titles come from one
 * tab-separated resource list, where position n is field n. Element names are those titles with
 * XML special characters removed. FeldVonElement keeps a cached name index that is rebuilt
 * whenever the translation state changes, and LeerModell expands the table into columns with their
 * unassigned values.
 */
#include "ImportFelder.h"

#include "core/Hilfsroutinen_Kern.h"
#include "core/Lokalisierung.h"
#include "core/Resourcen.h"
#include "core/StringUtils.h"

#include <QHash>

using namespace Qt::Literals::StringLiterals;

namespace ImportFelder {

namespace {

using A = Art;

// Entries stand in field-number order, with entry n-1 being field n. FeldNummer indexes by that,
// so a new field must keep the order and Anzahl must grow with it.
constexpr Feld Tabelle[Anzahl] = {
    {1, u"Kategorie1", A::Kategorie, nullptr, 1},
    {2, u"Kategorie2", A::Kategorie, nullptr, 2},
    {3, u"Kategorie3", A::Kategorie, nullptr, 3},
    {4, u"Kategorie4", A::Kategorie, nullptr, 4},
    {5, u"Kategorie5", A::Kategorie, nullptr, 5},
    {6, u"Gesellschaft", A::Vorgabe, u"Gesellschaft", 0},
    {7, u"Baureihe", A::Text, nullptr, 0},
    {8, u"BetriebsNr", A::Text, nullptr, 0},
    {9, u"Achsfolge", A::Vorgabe, u"Achsfolge", 0},
    {10, u"Tender", A::Vorgabe, u"Tender", 0},
    {11, u"Hersteller", A::Vorgabe, u"Hersteller", 0},
    {12, u"Epoche", A::Vorgabe, u"Epoche", 0},
    {13, u"ArtikelNummer", A::Text, nullptr, 0},
    {14, u"Gleissystem", A::Vorgabe, u"Gleissystem", 0},
    {15, u"Ort", A::Vorgabe, u"Ort", 0},
    {16, u"Bewertung", A::Vorgabe, u"Bewertung", 0},
    {17, u"Anzahl", A::Anzahl, nullptr, 0},
    {18, u"SerienNummer", A::SerienNummer, nullptr, 0},
    {19, u"Laenge", A::Flieskomma, nullptr, 0},
    {20, u"Bild1Pfad", A::Bild, nullptr, 1},
    {21, u"Bild2Pfad", A::Bild, nullptr, 2},
    {22, u"Bild3Pfad", A::Bild, nullptr, 3},
    {23, u"Bild4Pfad", A::Bild, nullptr, 4},
    {24, u"Haendler", A::Vorgabe, u"Haendler", 0},
    {25, u"DigitalAdresse", A::Text, nullptr, 0},
    {26, u"Sound", A::Schalter, nullptr, 0},
    {27, u"Rauchgenerator", A::Schalter, nullptr, 0},
    {28, u"NEMSchacht", A::Schalter, nullptr, 0},
    {29, u"Lackierung", A::Vorgabe, u"Lackierung", 0},
    {30, u"Decoder", A::Vorgabe, u"Decoder", 0},
    {31, u"DSSSchnittstelle", A::Schalter, nullptr, 0},
    {32, u"Gesupert", A::Schalter, nullptr, 0},
    {33, u"ErstProduktJahr", A::Jahr, nullptr, 0},
    {34, u"LetztProduktJahr", A::Jahr, nullptr, 0},
    {35, u"Beleuchtung", A::Schalter, nullptr, 0},
    {36, u"KatalogPreis", A::Betrag, nullptr, 0},
    {37, u"AktuellerWert", A::Betrag, nullptr, 0},
    {38, u"OriginalVerpackung", A::Schalter, nullptr, 0},
    {39, u"KaufPreis", A::Betrag, nullptr, 0},
    {40, u"KaufDatum", A::Datum, nullptr, 0},
    {41, u"VerkaufsPreis", A::Betrag, nullptr, 0},
    {42, u"VerkaufsDatum", A::Datum, nullptr, 0},
    {43, u"Textfeld", A::Text, nullptr, 0},
    {44, u"Bauart", A::Text, nullptr, 0},
    {45, u"Gattung", A::Text, nullptr, 0},
    {46, u"Lieferant", A::Vorgabe, u"Lieferant", 0},
    {47, u"LieferNr", A::Text, nullptr, 0},
    {48, u"Abnahme", A::Datum, nullptr, 0},
    {49, u"ZStellung", A::Datum, nullptr, 0},
    {50, u"Ausmusterung", A::Datum, nullptr, 0},
    {51, u"Verschrottung", A::Datum, nullptr, 0},
    {52, u"Gewicht", A::Flieskomma, nullptr, 0},
    {53, u"Leistung", A::Flieskomma, nullptr, 0},
    {54, u"LueP", A::Flieskomma, nullptr, 0},
    {55, u"Anzug", A::Flieskomma, nullptr, 0},
    {56, u"ErstBaujahr", A::Jahr, nullptr, 0},
    {57, u"Baujahr", A::Jahr, nullptr, 0},
    {58, u"LetztBaujahr", A::Jahr, nullptr, 0},
    {59, u"Stromsystem", A::Vorgabe, u"Stromsystem", 0},
    {60, u"Motor", A::Text, nullptr, 0},
    {61, u"Getriebe", A::Text, nullptr, 0},
    {62, u"Antrieb", A::Text, nullptr, 0},
    {63, u"Geschwindigkeit1", A::Flieskomma, nullptr, 0},
    {64, u"GeschwindigkeitArt1", A::Vorgabe, u"Geschwindigkeit", 0},
    {65, u"Geschwindigkeit2", A::Flieskomma, nullptr, 0},
    {66, u"GeschwindigkeitArt2", A::Vorgabe, u"Geschwindigkeit", 0},
    {67, u"Geschwindigkeit3", A::Flieskomma, nullptr, 0},
    {68, u"GeschwindigkeitArt3", A::Vorgabe, u"Geschwindigkeit", 0},
    {69, u"OrgText", A::Text, nullptr, 0},
    {70, u"NotizPlain", A::Notiz, nullptr, 0},
};

// Kinds that are not listed, pick lists and text among them, default to an empty string.
// LeerModell never asks here for Kategorie or Bild.
QVariant LeerWertDerArt(Art art)
{
    switch (art) {
    case A::Anzahl:
        return 1;
    case A::Jahr:
        return 10000;
    case A::Flieskomma:
        return 0.0;
    case A::Betrag:
        return 0;
    case A::Datum:
        return Hilfsroutinen::GetDatumUngueltig();
    case A::Schalter:
        return false;
    default:
        return QString();
    }
}

} // namespace

std::span<const Feld> Felder()
{
    return Tabelle;
}

const Feld *FeldNummer(int nummer)
{
    // Numbers outside 1 to Anzahl give nullptr instead of indexing past the table.
    return nummer >= 1 && nummer <= Anzahl ? &Tabelle[nummer - 1] : nullptr;
}

QString ListenTitel(const QString &liste, int n)
{
    // QList::value returns an empty string past the end, so n beyond the list's length gives
    // empty; for example, n = 3 on 'A\tB' is empty.
    return n >= 1 ? liste.split(u'\t').value(n - 1) : QString();
}

QString Titel(int nummer)
{
    return ListenTitel(Resourcen::ResImportHauptListe(), nummer);
}

QString ElementName(int nummer)
{
    return StringUtils::EntferneXMLSonder(Titel(nummer));
}

int FeldVonElement(const QString &name)
{
    // Formed once per language; the first field of a name wins. The names as
    // the export writes them are found without folding the case.
    static int stand = -1;
    // Static, so the index survives between calls; it is rebuilt only when UebersetzungsStand
    // differs from the state it was built for.
    static QHash<QString, int> namen, geschrieben;
    if (stand != UebersetzungsStand()) {
        stand = UebersetzungsStand();
        namen.clear();
        geschrieben.clear();
        // The loop runs downwards, so a lower-numbered field overwrites a higher one with the same
        // folded name: if fields 7 and 44 shared a name, 7 would be stored. Empty names are left
        // out.
        for (int n = Anzahl - 1; n >= 1; --n) { // fields 1 to 69; 70 is the notes element
            const QString e = ElementName(n).toLower();
            if (!e.isEmpty())
                namen.insert(e, n);
        }
        // Each exactly written name points to the field of its folded name, so an exact match and
        // a case-insensitive match give the same field.
        for (int n = 1; n < Anzahl; ++n)
            geschrieben.insert(ElementName(n), namen.value(ElementName(n).toLower()));
    }
    // An exact hit avoids lowering the name; otherwise the folded lookup answers, with 0 when the
    // name is absent.
    if (const auto it = geschrieben.constFind(name); it != geschrieben.cend())
        return *it;
    return namen.value(name.toLower(), 0);
}

QList<LeerWert> LeerModell()
{
    QList<LeerWert> werte;
    for (const Feld &f : Tabelle) {
        // Category columns start at the root number 'Top'.
        if (f.art == A::Kategorie)
            werte.append({QString::fromUtf16(f.spalte), u"Top"_s});
        else if (f.art == A::Bild) {
            // Each picture gives three columns from its number. For picture 2 these are Bild2Pfad
            // empty, Bild2Geaendert today, and Bild2Eingearbeitet the invalid date.
            const QString p = u"Bild"_s + QString::number(f.index);
            werte.append({p + u"Pfad"_s, QString()});
            werte.append({p + u"Geaendert"_s, Hilfsroutinen::GetDatumHeute()});
            werte.append({p + u"Eingearbeitet"_s, Hilfsroutinen::GetDatumUngueltig()});
        } else
            werte.append({QString::fromUtf16(f.spalte), LeerWertDerArt(f.art)});
    }
    // The styled notes have no field of their own and are appended after the table.
    werte.append({u"NotizStyled"_s, QString()});
    return werte;
}

} // namespace ImportFelder
