/*
 * Prepares an open collection for the evaluation-window tests: the base class opens it, then
 * in-memory test services and fixed number formats are registered and known rows are inserted.
 * TearDown first closes every window and destroys the ones waiting for deletion, and only then
 * clears the services, because closing a window still stores its values through them. Fuege
 * inserts one row, FuelleSammlung builds the shared data set in one commit, and Waehle and Spalte
 * drive and read the widgets.
 */
#include "AuswertungsFixture.h"

#include "core/GlobaleDaten.h"
#include "sql/Connection.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>

using namespace Qt::Literals::StringLiterals;

void AuswertungsTest::SetUp()
{
    OffeneSammlung::SetUp();
    // With a skipped or failed base set-up there is no collection, so no service is registered and
    // nothing is seeded.
    if (HasFatalFailure() || IsSkipped())
        return;
    WidgetDienste::SetzeEinstellungen(&einstellungen);
    WidgetDienste::SetzeMenue(&menue);
    WidgetDienste::SetzeDialoge(&dialoge);
    WidgetDienste::SetzeVorgaben(&vorgaben);
    // The list test's expected texts "1,234.56" and "01.05.1920" depend on these two settings.
    formate.trenn = u"."_s;
    formate.tausender = u","_s;
    SetzeFormatEinstellungen(&formate);
    // Switched on so that closing a window stores its choices, which the tests read back from
    // `einstellungen`.
    GlobaleDaten::FensterStatusSpeichern = true;
    FuelleSammlung();
}

void AuswertungsTest::TearDown()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        w->close();
    // Windows that were closed and scheduled for deletion are destroyed here, while the services
    // they use on the way out are still set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Cleared so that no later test reaches the members of this fixture through a stale pointer.
    WidgetDienste::SetzeEinstellungen(nullptr);
    WidgetDienste::SetzeMenue(nullptr);
    WidgetDienste::SetzeDialoge(nullptr);
    WidgetDienste::SetzeVorgaben(nullptr);
    SetzeFormatEinstellungen(nullptr);
    OffeneSammlung::TearDown();
}

void AuswertungsTest::Fuege(const QString &tabelle, const QList<QPair<QString, QVariant>> &spalten)
{
    DatabaseRecord r;
    for (const auto &[name, wert] : spalten)
        r.setColumn(name, wert);
    // An ASSERT in a void helper ends only this helper on failure; the caller keeps running with
    // the row missing.
    ASSERT_TRUE(db().insertRecord(tabelle, r)) << db().errorMessage().toStdString();
}

namespace {

// Midnight of the given day.
QDateTime Tag(int j, int m, int t)
{
    return QDateTime(QDate(j, m, t), QTime(0, 0));
}

} // namespace

void AuswertungsTest::FuelleSammlung()
{
    for (const auto &[id, art, wert] :
         {std::tuple{"tA", "Hersteller", "AAA Maker A"}, {"tB", "Hersteller", "AAA Maker B"},
          {"tE1", "Ersatzteil", "AAA Motor"}, {"tE2", "Ersatzteil", "AAA Radsatz"},
          {"tW", "Aktion", "AAA Wartung"}, {"tR", "Aktion", "AAA Reparatur"}})
        Fuege(u"Vorgabewerte"_s, {{u"ID"_s, QString::fromUtf8(id)}, {u"Art"_s, QString::fromUtf8(art)},
                                  {u"Wert"_s, QString::fromUtf8(wert)}});
    // tK2 is at level 2 with mother number "T1", the Nummer of tK1, so it is offered under "AAA
    // Lok".
    for (const auto &[id, ebene, mutter, nummer, wert] :
         {std::tuple{"tK1", 1, "Top", "T1", "AAA Lok"}, {"tK2", 2, "T1", "T11", "AAA Dampf"}})
        Fuege(u"Kategorien"_s, {{u"ID"_s, QString::fromUtf8(id)}, {u"Ebene"_s, ebene},
                                {u"MotherNummer"_s, QString::fromUtf8(mutter)}, {u"Nummer"_s, QString::fromUtf8(nummer)},
                                {u"Wert"_s, QString::fromUtf8(wert)}});
    // M1 (maker B) is in categories T1/T11; M2 (maker A) has none, so a filter on "AAA Dampf"
    // keeps only M1's parts.
    Fuege(u"Modelle"_s, {{u"ID"_s, u"M1"_s}, {u"Baureihe"_s, u"BR 01"_s}, {u"BetriebsNr"_s, u"9"_s},
                         {u"Hersteller"_s, u"tB"_s}, {u"Kategorie1"_s, u"T1"_s}, {u"Kategorie2"_s, u"T11"_s}});
    Fuege(u"Modelle"_s, {{u"ID"_s, u"M2"_s}, {u"Baureihe"_s, u"V 200"_s}, {u"BetriebsNr"_s, u"10"_s},
                         {u"Hersteller"_s, u"tA"_s}});
    // Dates span several centuries for the sorting tests; the list test expects H3's 1715 date to
    // show as empty.
    for (const auto &[id, modell, aktion, datum] :
         {std::tuple{"H1", "M1", "tW", Tag(1920, 5, 1)}, {"H2", "M1", "tR", Tag(2010, 1, 1)},
          {"H3", "M1", "tW", Tag(1715, 1, 1)}, {"H4", "M2", "tW", Tag(1990, 6, 1)}})
        Fuege(u"Historie"_s, {{u"ID"_s, QString::fromUtf8(id)}, {u"ModellID"_s, QString::fromUtf8(modell)},
                              {u"Aktion"_s, QString::fromUtf8(aktion)}, {u"Datum"_s, datum},
                              {u"Titel"_s, QString(u"Titel "_s + QString::fromUtf8(id))}});
    // E1: a part of maker A on a model of maker B, no count, no price.
    for (const auto &[id, historie, art, hersteller, anzahl, preis] :
         {std::tuple{"E1", "H1", "tE1", "tA", 0, 0}, {"E2", "H2", "tE2", "tB", 3, 123456},
          {"E3", "H3", "tE1", "tB", 10, 500}, {"E4", "H4", "tE2", "tA", 9, 99}})
        Fuege(u"ErsatzTeile"_s, {{u"ID"_s, QString::fromUtf8(id)}, {u"HistorieID"_s, QString::fromUtf8(historie)},
                                 {u"Art"_s, QString::fromUtf8(art)}, {u"Hersteller"_s, QString::fromUtf8(hersteller)},
                                 {u"ArtikelNummer"_s, QString::fromUtf8(id)}, {u"Anzahl"_s, anzahl},
                                 {u"Preis"_s, preis}});
    // One commit for all rows, so every window a test opens reads the whole set. Prices are stored
    // in hundredths: 123456 shows as "1,234.56" and 99 as "0.99".
    db().commit();
}

void AuswertungsTest::Waehle(QComboBox *pop, const QString &text)
{
    const int i = pop->findText(text);
    // findText gives -1 when no row has the text; the ASSERT then ends only this helper.
    ASSERT_GE(i, 0) << text.toStdString();
    pop->setCurrentIndex(i);
}

QStringList AuswertungsTest::Spalte(const QAbstractItemModel *modell, int spalte)
{
    QStringList texte;
    // Reads the display text of each row at the model's current sort order.
    for (int r = 0; r < modell->rowCount(); ++r)
        texte.append(modell->index(r, spalte).data().toString());
    return texte;
}
