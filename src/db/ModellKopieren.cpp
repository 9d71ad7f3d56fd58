#include "ModellKopieren.h"

#include "core/Debug.h"
#include "core/Hilfsroutinen_Kern.h"
#include "sql/Connection.h"
#include "db/DBError.h"
#include "db/DBInterface.h"
#include "db/Datenbank.h"
#include "sql/RecordSet.h"
#include "db/Schema.h"
#include "sql/TransactionScope.h"
#include "db/UniqueID.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace ModellKopieren {

namespace {

// Picture files larger than this are not read into a copy.
constexpr qint64 MaxBildDatei = 64 * 1024 * 1024;

QDateTime KeinDatum()
{
    return QDateTime(Hilfsroutinen::GetDatumUngueltig(), QTime(0, 0));
}

// One dependent table: how its rows are found and what a copy writes itself.
struct Abhaengig {
    const char16_t *tabelle;
    const char16_t *elternSpalte; // ModellID, or HistorieID for spare parts
    DBInterface::Auswahl (*quellen)(const QString &elternId);
    const char16_t *start;
    const char16_t *ende;
    bool marken;   // Eingearbeitet and Geaendert
    bool bild;     // picture "Bild"
    bool dokument; // the picture belongs to the document's own columns
};

constexpr Abhaengig Historie{u"Historie", u"ModellID", DBInterface::DBSelHistorieModellID, u"Historie kopieren",
                             u"Historie kopieren beendet", true, false, false};
constexpr Abhaengig Ersatz{u"ErsatzTeile", u"HistorieID", DBInterface::DBSelErsatzteileHistorieID,
                           u"Ersatzteil kopieren", u"Ersatzteil kopieren beendet", true, false, false};
constexpr Abhaengig Leben{u"Lebenslauf", u"ModellID", DBInterface::DBSelLebenModellID, u"Lebenslauf kopieren",
                          u"Lebenslauf kopieren beendet", true, true, false};
constexpr Abhaengig Zug{u"Zugbildung", u"ModellID", DBInterface::DBSelZugbildungModellID, u"Zug kopieren",
                        u"Zug kopieren beendet", false, false, false};
constexpr Abhaengig Doku{u"Dokumente", u"ModellID", DBInterface::DBSelDokuModellID, u"Dokumente kopieren",
                         u"Dokumente kopieren beendet", false, true, true};
constexpr Abhaengig Funktion{u"Funktionen", u"ModellID", DBInterface::DBSelFunktionenModellID,
                             u"Funktion kopieren", u"Funktion kopieren beendet", false, false, false};

// Columns the copy writes itself rather than taking them over.
bool EigeneSpalte(const QString &spalte)
{
    static const QStringList eigene = {u"ID"_s, u"ModellID"_s, u"HistorieID"_s, u"Eingearbeitet"_s, u"Geaendert"_s,
                                       u"SerienNummer"_s, u"BildPfadAbsolut"_s, u"BildPfadShell"_s, u"BildPfad"_s};
    if (eigene.contains(spalte, Qt::CaseInsensitive))
        return true;
    return spalte.startsWith(u"Bild"_s, Qt::CaseInsensitive)
           && (spalte.endsWith(u"Pict"_s, Qt::CaseInsensitive) || spalte.endsWith(u"JPEG"_s, Qt::CaseInsensitive)
               || spalte.endsWith(u"Geaendert"_s, Qt::CaseInsensitive)
               || spalte.endsWith(u"Eingearbeitet"_s, Qt::CaseInsensitive));
}

// The picture file a row names, read as PNG when it is a readable picture of
// sane size; empty otherwise.
QByteArray BildAusDatei(const QString &pfad)
{
    const QFileInfo info(pfad);
    if (pfad.isEmpty() || !info.isFile() || info.size() > MaxBildDatei)
        return {};
    QImage bild;
    if (!bild.load(pfad))
        return {};
    QByteArray png;
    QBuffer puffer(&png);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    return png;
}

class Kopierer
{
public:
    explicit Kopierer(Connection &db) : m_db(db), m_jetzt(QDateTime::currentDateTime()) {}

    bool Modell(const RecordSet &quelle, const QString &neueId);
    bool Tabelle(const Abhaengig &art, const QString &elternAlt, const QString &elternNeu);
    // The current row of quelle under the new parent, a history entry with
    // its spare parts. Returns the copy's ID; empty on a failure.
    QString Zeile(const Abhaengig &art, const RecordSet &quelle, const QString &elternNeu);

private:
    // The columns taken over unchanged from the source row.
    void Uebernimm(const QString &tabelle, const RecordSet &quelle, DatabaseRecord &neu) const;
    // Picture P of the source row for the copy: true when it has one. The
    // copy gets its own large objects on a server.
    bool Bild(const RecordSet &quelle, const QString &bild, const QString &pfadSpalte, DatabaseRecord &neu,
              bool &fehler);
    QVariant KopiereDaten(const RecordSet &quelle, const QString &spalte, bool &fehler);
    bool Fuege(const QString &tabelle, const DatabaseRecord &neu);

    Connection &m_db;
    QDateTime m_jetzt;
};

void Kopierer::Uebernimm(const QString &tabelle, const RecordSet &quelle, DatabaseRecord &neu) const
{
    const Schema::Tabelle *schema = Schema::FindeTabelle(tabelle);
    for (const Schema::Spalte &spalte : schema->spalten) {
        const QString name = QString::fromLatin1(spalte.name);
        if (!EigeneSpalte(name) && quelle.fieldIndex(name) >= 0)
            neu.setColumn(name, quelle.value(name));
    }
}

QVariant Kopierer::KopiereDaten(const RecordSet &quelle, const QString &spalte, bool &fehler)
{
    if (m_db.kind() != DbKind::PostgreSql) {
        const QByteArray daten = quelle.blob(spalte);
        return daten.isEmpty() ? QVariant() : QVariant(daten);
    }
    const quint32 oid = quint32(quelle.int64(spalte));
    if (oid == 0)
        return {};
    const QByteArray daten = m_db.largeObjectRead(oid);
    const quint32 neu = m_db.error() ? 0 : m_db.largeObjectWrite(daten);
    if (m_db.error() || neu == 0) {
        fehler = true;
        return {};
    }
    return qint64(neu);
}

bool Kopierer::Bild(const RecordSet &quelle, const QString &bild, const QString &pfadSpalte, DatabaseRecord &neu,
                    bool &fehler)
{
    QVariant pict = KopiereDaten(quelle, bild + u"Pict"_s, fehler);
    QVariant jpeg = KopiereDaten(quelle, bild + u"JPEG"_s, fehler);
    if (pict.isNull() && jpeg.isNull() && m_db.kind() != DbKind::PostgreSql) {
        // Only the file is known: the copy holds the picture read from it.
        const QByteArray png = BildAusDatei(quelle.text(pfadSpalte));
        if (!png.isEmpty())
            pict = jpeg = png;
    }
    neu.setColumn(bild + u"Pict"_s, pict);
    neu.setColumn(bild + u"JPEG"_s, jpeg);
    return !pict.isNull() || !jpeg.isNull();
}

bool Kopierer::Fuege(const QString &tabelle, const DatabaseRecord &neu)
{
    m_db.insertRecord(tabelle, neu);
    return !Debug::DBErrorDebug(&m_db);
}

bool Kopierer::Modell(const RecordSet &quelle, const QString &neueId)
{
    DatabaseRecord neu;
    neu.setColumn(u"ID"_s, neueId);
    neu.setColumn(u"Eingearbeitet"_s, KeinDatum());
    neu.setColumn(u"Geaendert"_s, m_jetzt);
    Uebernimm(u"Modelle"_s, quelle, neu);
    neu.setColumn(u"SerienNummer"_s, NaechsteSerienNummer(quelle.text(u"SerienNummer"_s)));
    Debug::SchreibeDebug(u"Bilder bearbeiten"_s);
    bool fehler = false;
    for (int n = 1; n <= 4; ++n) {
        const QString bild = u"Bild"_s + QString::number(n);
        Bild(quelle, bild, bild + u"Pfad"_s, neu, fehler);
        // Every picture of the copy counts as changed now, whether it exists or not.
        neu.setColumn(bild + u"Geaendert"_s, m_jetzt);
        neu.setColumn(bild + u"Eingearbeitet"_s, KeinDatum());
    }
    return !fehler && Fuege(u"Modelle"_s, neu);
}

bool Kopierer::Tabelle(const Abhaengig &art, const QString &elternAlt, const QString &elternNeu)
{
    Debug::SchreibeDebug(QString::fromUtf16(art.start));
    const QString tabelle = QString::fromUtf16(art.tabelle);
    DBInterface::Auswahl quellen = art.quellen(elternAlt);
    if (!quellen)
        return false; // without the source rows the copy would be incomplete
    for (; !quellen->eof(); quellen->moveNext()) {
        if (Zeile(art, *quellen, elternNeu).isEmpty())
            return false;
    }
    Debug::SchreibeDebug(QString::fromUtf16(art.ende));
    return true;
}

QString Kopierer::Zeile(const Abhaengig &art, const RecordSet &quelle, const QString &elternNeu)
{
    const QString tabelle = QString::fromUtf16(art.tabelle);
    const QString neueId = Hilfsroutinen::GetUniqueID();
    DatabaseRecord neu;
    neu.setColumn(u"ID"_s, neueId);
    neu.setColumn(QString::fromUtf16(art.elternSpalte), elternNeu);
    if (art.marken) {
        neu.setColumn(u"Eingearbeitet"_s, KeinDatum());
        neu.setColumn(u"Geaendert"_s, m_jetzt);
    }
    Uebernimm(tabelle, quelle, neu);
    bool fehler = false;
    if (art.dokument) {
        Bild(quelle, u"Bild"_s, u"DateiPfadAbs"_s, neu, fehler);
    } else if (art.bild && Bild(quelle, u"Bild"_s, u"BildPfad"_s, neu, fehler)) {
        // A period's picture brings its path and marks, and only then.
        neu.setColumn(u"BildPfad"_s, quelle.text(u"BildPfad"_s));
        neu.setColumn(u"BildEingearbeitet"_s, KeinDatum());
        neu.setColumn(u"BildGeaendert"_s, m_jetzt);
    }
    if (fehler || !Fuege(tabelle, neu))
        return {};
    if (&art == &Historie && !Tabelle(Ersatz, quelle.text(u"ID"_s), neueId))
        return {};
    return neueId;
}

const Abhaengig &Beschreibung(Abhaengige art)
{
    switch (art) {
    case Abhaengige::Historie: return Historie;
    case Abhaengige::Ersatzteil: return Ersatz;
    case Abhaengige::Leben: return Leben;
    case Abhaengige::Zug: return Zug;
    case Abhaengige::Dokument: return Doku;
    case Abhaengige::Funktion: return Funktion;
    }
    return Funktion;
}

} // namespace

QString NaechsteSerienNummer(const QString &serienNummer)
{
    // Only a whole number of digits counts; "12.5", "1e30", "inf" or "-3"
    // stay as they are. Eighteen digits still fit with the one added.
    const QString text = serienNummer.trimmed();
    const bool ziffern = !text.isEmpty() && text.size() <= 18
        && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!ziffern)
        return serienNummer;
    return QString::number(text.toLongLong() + 1);
}

QString KopiereModell(const QString &quellId)
{
    Connection *db = GlobaleDaten::Datenbank.get();
    if (!db)
        return {};
    Debug::SchreibeDebug(u"Modelle kopieren"_s);
    TransactionScope scope(db);
    DBInterface::Auswahl quelle = DBInterface::DBSelModellID(quellId);
    if (!quelle || quelle->eof())
        return {}; // the model is gone: nothing to copy
    const QString neueId = Hilfsroutinen::GetUniqueID();
    Kopierer kopierer(*db);
    bool ok = kopierer.Modell(*quelle, neueId);
    for (const Abhaengig *art : {&Historie, &Leben, &Zug, &Doku, &Funktion})
        ok = ok && kopierer.Tabelle(*art, quellId, neueId);
    if (!ok) {
        scope.setFailed();
        Debug::SchreibeDebug(u"Modelle kopieren: rolled back"_s);
        return {};
    }
    Debug::SchreibeDebug(u"Modelle kopieren beenden"_s);
    return scope.end() ? neueId : QString();
}

QString KopiereZeile(Abhaengige art, const QString &quellId, const QString &elternId)
{
    Connection *db = GlobaleDaten::Datenbank.get();
    if (!db)
        return {};
    const Abhaengig &beschreibung = Beschreibung(art);
    TransactionScope scope(db);
    // The table name is one of our own, never text from outside.
    auto quelle = db->select(u"SELECT * FROM "_s + QString::fromUtf16(beschreibung.tabelle) + u" WHERE ID = ?"_s,
                             {quellId});
    if (!quelle || quelle->eof()) {
        if (!quelle)
            scope.setFailed();
        return {}; // gone meanwhile: nothing to copy
    }
    Kopierer kopierer(*db);
    const QString neueId = kopierer.Zeile(beschreibung, *quelle, elternId);
    if (neueId.isEmpty()) {
        scope.setFailed();
        return {};
    }
    return scope.end() ? neueId : QString();
}

} // namespace ModellKopieren
