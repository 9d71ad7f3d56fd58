// Loading a model into the editor, saving its changed groups, inserting a
// new model, the clean-up of a model left without a row, and refreshing the
// other windows after a write. Each write is one transaction: a failure
// rolls it back and keeps the window with its input and changed groups.
#include "ModellBearbeiten.h"
#include "ModellEditorDienste.h"

#include "core/Debug.h"
#include "sql/DBError.h"
#include "core/GlobaleDaten.h"
#include "core/Hilfsroutinen_Kern.h"
#include "core/Resourcen.h"
#include "core/RtfCodec.h"
#include "core/StringUtils.h"
#include "db/BildSpeicher.h"
#include "db/DBInterface.h"
#include "db/Datenbank.h"
#include "db/Voreinstellungen.h"
#include "modellist/Modelle.h"
#include "sql/Connection.h"
#include "sql/TransactionScope.h"
#include "widgets/DialogDienst.h"
#include "widgets/KategorienKaskade.h"
#include "widgets/PopMenues.h"
#include "widgets/StyleContainer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using namespace ModellEditor;
using namespace ModellBearbeitenTexte;

namespace {

// Picture slots are counted from zero in the editor and from one in the column names, so slot 0
// gives the group "Bild1" and slot 3 gives "Bild4". The suffixes "Pfad", "Geaendert" and
// "Eingearbeitet" are added to this group name.
QString BildGruppe(size_t slot)
{
    return u"Bild"_s + QString::number(slot + 1);
}

// The failure's text, read before the transaction ends and clears it.
QString Fehlertext(const Connection &db, const QString &ersatz)
{
    // If the connection reports no error, or an error with an empty message, the given text is
    // returned instead, so the caller always has a message to show.
    return db.error() && !db.errorMessage().isEmpty() ? db.errorMessage() : ersatz;
}

// A failed save: logged, and said on the window.
void MeldeSpeicherFehler(QWidget *fenster, const QString &text)
{
    Debug::SchreibeDebug(u"Modelle bearbeiten: "_s + text);
    WidgetDienste::Dialoge()->Meldung(fenster, QMessageBox::Warning, Resourcen::ResFehler(),
                                      StringUtils::ErsetzeText(ResSpeicherFehler(), text), QMessageBox::Ok);
}

} // namespace

// Each entry of ModellSpalten is read into the slot with the same index in w.werte, so the value
// array stays aligned with the column table by position. A missing control, or one of another
// widget type, leaves its slot default-constructed.
ModellWerte ModellBearbeiten::LeseWerte()
{
    ModellWerte w;
    const auto spalten = ModellSpalten();
    for (size_t i = 0; i < spalten.size(); ++i) {
        const ModellSpalte &s = spalten[i];
        QObject *steuer = m_register->Steuerelement(QString::fromLatin1(s.steuer), s.index);
        switch (s.art) {
        case WertArt::Kategorie: {
            const KategorienKaskade *kaskade = m_kategorien->Kaskade();
            // Category levels come from the cascade and not from the looked-up control. Without a
            // cascade the level is stored as an empty string.
            w.werte[i] = kaskade ? kaskade->Nummer(s.index) : QString();
            break;
        }
        case WertArt::Auswahl:
            if (auto *pop = qobject_cast<QComboBox *>(steuer))
                w.werte[i] = PopMenues::RowTag2Index(pop);
            break;
        case WertArt::Schalter:
            if (auto *haken = qobject_cast<QCheckBox *>(steuer))
                w.werte[i] = haken->isChecked();
            break;
        default:
            if (auto *feld = qobject_cast<QLineEdit *>(steuer))
                w.werte[i] = feld->text();
            break;
        }
    }
    // Pictures and their paths bypass the column table and come from the picture manager.
    m_bilder->LeseAlle(w.bilder, w.bildPfad);
    if (auto *notiz = m_register->Hole<QTextEdit>(u"NotizFeld")) {
        w.notizPlain = notiz->toPlainText();
        // An empty note stores an empty styled text. Otherwise the document is encoded to RTF and
        // passed through StringUtils::KorrLinuxFromRTF before it is stored.
        w.notizStyled = w.notizPlain.isEmpty() ? QString()
                                               : StringUtils::KorrLinuxFromRTF(RtfCodec::toRtf(*notiz->document()));
    }
    return w;
}

// This is the inverse of LeseWerte and uses the same positional alignment between w.werte and
// ModellSpalten.
void ModellBearbeiten::ZeigeWerte(const ModellWerte &w)
{
    const auto spalten = ModellSpalten();
    // Category values are collected per level and handed to the cascade in one call after the
    // loop. s.index serves as a one-based level, so it must lie between 1 and 5 to fit the array.
    std::array<QString, 5> kategorien;
    for (size_t i = 0; i < spalten.size(); ++i) {
        const ModellSpalte &s = spalten[i];
        QObject *steuer = m_register->Steuerelement(QString::fromLatin1(s.steuer), s.index);
        switch (s.art) {
        case WertArt::Kategorie:
            kategorien[size_t(s.index - 1)] = w.werte[i].toString();
            break;
        case WertArt::Auswahl:
            if (auto *pop = qobject_cast<QComboBox *>(steuer))
                PopMenues::SetzeVorgabe(pop, w.werte[i].toString());
            break;
        case WertArt::Schalter:
            if (auto *haken = qobject_cast<QCheckBox *>(steuer))
                haken->setChecked(w.werte[i].toBool());
            break;
        default:
            if (auto *feld = qobject_cast<QLineEdit *>(steuer))
                feld->setText(w.werte[i].toString());
            break;
        }
    }
    m_kategorien->SetzeKategorie(kategorien);
    m_pruefung->LoescheFormeln();
    m_bilder->Zeige(w.bilder, w.bildPfad);
    if (auto *notiz = m_register->Hole<QTextEdit>(u"NotizFeld")) {
        // SetzeStyledText decides between the styled and the plain note. Only RTF content is
        // decoded into the document; anything else is shown as plain text.
        const StringUtils::StyledInhalt inhalt = StringUtils::SetzeStyledText(w.notizPlain, w.notizStyled);
        if (inhalt.istRtf)
            RtfCodec::fromRtf(StringUtils::KorrLinuxToRTF(inhalt.text), notiz->document());
        else
            notiz->setPlainText(inhalt.text);
        // The style container is refreshed after the text is set, so it reflects the note just
        // shown.
        if (auto *stile = m_register->Hole<StyleContainer>(u"Stile"))
            stile->SetStyleInfo();
    }
}

bool ModellBearbeiten::WerteEintragen(const QString &modellId)
{
    auto zeile = DBInterface::DBSelModellID(modellId);
    // A model deleted meanwhile shows nothing under its ID.
    if (!zeile || zeile->eof())
        return false;
    PruefZustand &p = m_pruefung->Zustand();
    // The flag stays off while the controls are filled, so change handlers that consult
    // EingabeTesten neither mark groups nor re-test while values are set from the database. It is
    // switched back on as the last step.
    p.EingabeTesten = false;
    ModellWerte w = LeseZeile(*zeile);
    w.notizPlain = zeile->text(u"NotizPlain"_s);
    w.notizStyled = zeile->text(u"NotizStyled"_s);
    ZeigeWerte(w);
    // The shown slot's picture now, the others when they are first shown.
    const std::shared_ptr<RecordSet> gelesen(std::move(zeile));
    m_bilder->SetzeLader([gelesen](size_t i) { return Hilfsroutinen::BildLaden(*gelesen, BildGruppe(i), false); });
    m_z.ModellID = modellId;
    // Testing comes before DimOK so the OK button reflects the loaded values. The change marks are
    // cleared only after lists and documents are built, so the loading itself never counts as a
    // change.
    m_pruefung->Testen();
    m_pruefung->DimOK();
    m_listen->ErstelleAlleListen();
    m_dokumente->ErstelleDokuListe();
    m_pruefung->DimInfo();
    m_pruefung->SetzeUnveraendert();
    m_bilder->SetzeUnveraendert();
    m_dokumente->SetzeUnveraendert();
    p.EingabeTesten = true;
    return true;
}

bool ModellBearbeiten::IsGeaendert() const
{
    // Only the check state and the picture manager are asked here; document changes do not count.
    return m_pruefung->IstGeaendert() || m_bilder->IstGeaendert();
}

// The changed groups of the row, the note, then each changed picture slot
// (stored or cleared, its change mark the moment of the save).
bool ModellBearbeiten::SchreibeAenderung(Connection &db, QString &fehler)
{
    // The row is read again by ID. If it was deleted in the meantime, the save fails with "no row
    // " plus the ID, unless the connection has its own message.
    auto zeile = DBInterface::DBSelModellID(m_z.ModellID);
    if (!zeile || zeile->eof()) {
        fehler = Fehlertext(db, u"no row "_s + m_z.ModellID);
        return false;
    }
    const ModellWerte w = LeseWerte();
    zeile->edit();
    const PruefZustand &p = m_pruefung->Zustand();
    // Only the groups whose dirty flag is set are written, passed in the order general, model,
    // original.
    if (!SchreibeGruppen(*zeile, w, {p.AllgemeinDirty, p.ModellDirty, p.OriginalDirty})) {
        fehler = Resourcen::ResFehler();
        return false;
    }
    const QDateTime jetzt = Hilfsroutinen::GetDatumHeute();
    // The change time is stamped on every save that gets this far, even when only pictures
    // changed.
    zeile->setField(u"Geaendert"_s, jetzt);
    if (p.NotizDirty) {
        zeile->setField(u"NotizPlain"_s, w.notizPlain);
        zeile->setField(u"NotizStyled"_s, w.notizStyled);
    }
    // The row is updated before the pictures are written, because each picture helper then works
    // on the same record set.
    if (!zeile->update()) {
        fehler = Fehlertext(db, Resourcen::ResFehler());
        return false;
    }
    // Unchanged slots are skipped. A null image means the user cleared the slot, so it is deleted
    // instead of stored.
    for (size_t i = 0; i < w.bilder.size(); ++i) {
        if (!m_bilder->Geaendert(i))
            continue;
        const QString p = BildGruppe(i);
        const bool gut = w.bilder[i].isNull() ? Hilfsroutinen::BildLoeschen(zeile.get(), p, false)
                                              : Hilfsroutinen::BildSpeichern(*zeile, p, w.bilder[i], w.bildPfad[i]);
        // After the helper ran, the record set is set back to its first row and into edit mode, so
        // the slot's time stamp is written to the model's row.
        zeile->moveFirst();
        zeile->edit();
        zeile->setField(p + "Geaendert"_L1, jetzt);
        // A failed picture write and a failed update both end the save. The caller's transaction
        // then rolls back the row update made above.
        if (!gut || !zeile->update()) {
            fehler = Fehlertext(db, Resourcen::ResFehler());
            return false;
        }
    }
    return true;
}

// One write as one transaction; after a failure the window keeps its input
// and changed groups and says why. After success the groups are clear and
// the other windows refreshed.
bool ModellBearbeiten::SchreibeTransaktion(const std::function<bool(Connection &, QString &)> &schreibe)
{
    Connection *db = GlobaleDaten::Datenbank.get();
    // Without a database the method returns false and shows no message.
    if (!db)
        return false;
    QString fehler;
    bool gut = true;
    {
        TransactionScope scope(db);
        // The writer's own message takes precedence. The connection is asked only when end()
        // reports a failure and the writer left no text.
        if (!schreibe(*db, fehler))
            scope.setFailed();
        gut = scope.end();
        if (!gut && fehler.isEmpty())
            fehler = Fehlertext(*db, Resourcen::ResFehler());
    }
    if (!gut) {
        MeldeSpeicherFehler(this, fehler);
        return false;
    }
    // Change marks are cleared only after a successful commit. After a failure they stay, so a
    // second OK writes the same groups again.
    m_pruefung->SetzeUnveraendert();
    m_bilder->SetzeUnveraendert();
    Debug::SchreibeDebug(u"Aktualisiere Modelle bearbeiten"_s);
    AktualisiereFenster();
    return true;
}

bool ModellBearbeiten::DBAenderung()
{
    // Nothing is stored while an input fails its check; without changes the
    // save still commits and refreshes.
    if (IsGeaendert() && !m_ok->isEnabled())
        return false;
    // The change test is repeated inside the transaction. With nothing changed the lambda returns
    // true, so an empty transaction commits and the windows still refresh.
    return SchreibeTransaktion([this](Connection &db, QString &fehler) {
        if (!IsGeaendert())
            return true;
        if (!SchreibeAenderung(db, fehler))
            return false;
        Debug::SchreibeDebug(u"Modify Modelle bearbeiten"_s);
        return true;
    });
}

// The whole record, the paths and empty picture columns, then each slot's
// picture and the marks of all four.
bool ModellBearbeiten::SchreibeNeu(Connection &db, QString &fehler)
{
    const ModellWerte w = LeseWerte();
    const QDateTime jetzt = Hilfsroutinen::GetDatumHeute();
    // "keinDatum" is the date from GetDatumUngueltig at midnight. It fills the "Eingearbeitet"
    // columns of a new model and of each of its slots.
    const QDateTime keinDatum(Hilfsroutinen::GetDatumUngueltig(), QTime(0, 0));
    DatabaseRecord satz;
    satz.setColumn(u"ID"_s, m_z.ModellID);
    satz.setColumn(u"Eingearbeitet"_s, keinDatum);
    satz.setColumn(u"Geaendert"_s, jetzt);
    // SchreibeAlle fills every column value, whereas an update writes only the dirty groups.
    if (!SchreibeAlle(satz, w)) {
        fehler = Resourcen::ResFehler();
        return false;
    }
    for (size_t i = 0; i < w.bildPfad.size(); ++i)
        satz.setColumn(BildGruppe(i) + "Pfad"_L1, w.bildPfad[i]);
    satz.setColumn(u"NotizPlain"_s, w.notizPlain);
    satz.setColumn(u"NotizStyled"_s, w.notizStyled);
    // The insert also counts as failed when DBErrorDebug reports an error right after a call that
    // returned success.
    if (!db.insertRecord(u"Modelle"_s, satz) || Debug::DBErrorDebug(&db)) {
        fehler = Fehlertext(db, Resourcen::ResFehler());
        return false;
    }
    Debug::SchreibeDebug(u"Insert Modelle bearbeiten"_s);
    // The new row is read back because the picture helpers work on a record set, not on the
    // inserted DatabaseRecord.
    auto zeile = DBInterface::DBSelModellID(m_z.ModellID);
    if (!zeile || zeile->eof()) {
        fehler = Fehlertext(db, Resourcen::ResFehler());
        return false;
    }
    // Every slot is stored here, empty ones included, and each gets the same change time and the
    // undated "Eingearbeitet" value.
    for (size_t i = 0; i < w.bilder.size(); ++i) {
        const QString p = BildGruppe(i);
        const bool gut = Hilfsroutinen::BildSpeichern(*zeile, p, w.bilder[i], w.bildPfad[i]);
        zeile->edit();
        zeile->setField(u"Geaendert"_s, jetzt);
        zeile->setField(p + "Geaendert"_L1, jetzt);
        zeile->setField(p + "Eingearbeitet"_L1, keinDatum);
        if (!gut || !zeile->update()) {
            fehler = Fehlertext(db, Resourcen::ResFehler());
            return false;
        }
    }
    return true;
}

bool ModellBearbeiten::DBEinfuegen()
{
    // While a field fails its check, OK is disabled and nothing is inserted.
    if (!m_ok->isEnabled())
        return false;
    return SchreibeTransaktion([this](Connection &db, QString &fehler) { return SchreibeNeu(db, fehler); });
}

// A model that has no row (a new one never saved, or one deleted while it was
// open) leaves no dependent rows behind. A failed select deletes nothing.
void ModellBearbeiten::LoescheVerwaiste()
{
    Connection *db = GlobaleDaten::Datenbank.get();
    // Nothing happens without a database or without a model ID.
    if (!db || m_z.ModellID.isEmpty())
        return;
    const QString id = m_z.ModellID;
    auto modell = DBInterface::DBSelModellID(id);
    // Cleanup continues only when the select succeeded and returned no row. A found row or a
    // failed select leaves every dependent row in place.
    if (!modell || !modell->eof())
        return;
    using namespace DBInterface;
    TransactionScope scope(db);
    // The spare-part history rows are deleted per history ID before the history rows themselves
    // go.
    if (auto historie = DBSelHistorieModellID(id)) {
        for (; !historie->eof(); historie->moveNext())
            if (!DBDelErsatzteilHistorieID(historie->text(u"ID"_s)))
                scope.setFailed();
    } else {
        scope.setFailed();
    }
    // Once the scope has failed, the remaining deletes are skipped by short-circuit evaluation,
    // and end() rolls back whatever was already deleted.
    if (scope.failed() || !DBDelHistorieModellID(id) || !DBDelLebenModellID(id) || !DBDelZugbildungModellID(id)
        || !DBDelDokuModellID(id) || !DBDelFunktionenModellID(id))
        scope.setFailed();
    // A failure is only logged; the caller is told nothing.
    if (!scope.end())
        Debug::SchreibeDebug(u"Modelle bearbeiten: dependent rows of "_s + id + u" kept"_s);
}

void ModellBearbeiten::Aktualisiere()
{
    Debug::SchreibeDebug(u"Aktualisiere Modellbearbeiten"_s);
    // Testing runs before DimOK so the button state follows the current field contents.
    m_pruefung->Testen();
    m_listen->ErstelleAlleListen();
    m_dokumente->ErstelleDokuListe();
    m_pruefung->DimOK();
    update();
    Debug::SchreibeDebug(u"Aktualisiere Modellbearbeiten Ende"_s);
}
