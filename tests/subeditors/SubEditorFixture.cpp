#include "SubEditorFixture.h"

#include "TestSupport.h"
#include "core/Debug.h"
#include "core/GlobaleDaten.h"
#include "db/Nachschlagen.h"

#include <QAbstractButton>
#include <QApplication>

using namespace Qt::Literals::StringLiterals;

void SubEditorFixture::SetUpSammlung(int kind)
{
    ModellListeFixture::SetUpSammlung(kind);
    // The base may leave no database open; then nothing below has rows to insert into.
    if (!m_db)
        return;
    // Each ID/kind pair takes the next text of texte in row order, so the nine pairs and the nine
    // texts must stay in step: A1 gets "Reinigung" and Z2 gets "BBB Zug".
    const std::pair<const char16_t *, const char16_t *> werte[][3] = {
        {{u"A1", u"Aktion"}, {u"A2", u"Aktion"}, {u"T1", u"Ersatzteil"}},
        {{u"T2", u"Ersatzteil"}, {u"FN1", u"Funktion"}, {u"FN2", u"Funktion"}},
        {{u"P1", u"Lackierung"}, {u"P2", u"Lackierung"}, {u"Z2", u"Zugbildung"}},
    };
    const char16_t *texte[] = {u"Reinigung", u"Wartung", u"Kupplung", u"Motor", u"Licht", u"Sound",
                               u"Grün",      u"Rot",     u"BBB Zug"};
    int i = 0;
    for (const auto &reihe : werte)
        for (const auto &[id, art] : reihe)
            Fuege(u"Vorgabewerte"_s, {{u"ID"_s, QString::fromUtf16(id)}, {u"Art"_s, QString::fromUtf16(art)},
                                      {u"Wert"_s, QString::fromUtf16(texte[i++])}});
    // Second rows F2, L2 and ZB2 give every list two entries, so the editors can step forward and
    // back.
    Fuege(u"Funktionen"_s, {{u"ID"_s, u"F2"_s}, {u"ModellID"_s, u"M1"_s}, {u"Funktion"_s, u"FN2"_s},
                            {u"Nummer"_s, u"F2"_s}, {u"Wert"_s, u"an"_s}});
    Fuege(u"Lebenslauf"_s, {{u"ID"_s, u"L2"_s}, {u"ModellID"_s, u"M1"_s}, {u"Dienststelle"_s, u"Bw Ulm"_s}});
    Fuege(u"Zugbildung"_s, {{u"ID"_s, u"ZB2"_s}, {u"ModellID"_s, u"M1"_s}, {u"Zug"_s, u"Z2"_s},
                            {u"Titel"_s, u"Rheingold"_s}});
    db().commit();
    Hilfsroutinen::LeerePuffer();
    using L = SubEditoren::ModellListe;
    // These IDs must match rows in the database, since the tests open the editors on them and read
    // columns back by them.
    m_listen = {{L::Historie, {u"H1"_s, u"H2"_s}},
                {L::Funktionen, {u"F1"_s, u"F2"_s}},
                {L::Leben, {u"L1"_s, u"L2"_s}},
                {L::Zug, {u"ZB1"_s, u"ZB2"_s}}};
    // Four callbacks: the ID at a row (empty when the list or row does not exist), the row count,
    // and one counter each for refresh and close. They capture this, which is why TearDown clears
    // them.
    SubEditoren::Modell() = {[this](L liste, int zeile) { return m_listen.value(liste).value(zeile); },
                             [this](L liste) { return int(m_listen.value(liste).size()); },
                             [this] { ++m_aktualisiert; }, [this] { ++m_geschlossen; }};
    GlobaleDaten::DebugAusgeben = true;
    Debug::SetzeSystemLog([this](const QString &text) { m_log.append(text); });
}

void SubEditorFixture::TearDown()
{
    SchliesseAlle();
    SubEditoren::Modell() = {};
    Debug::SetzeSystemLog({});
    GlobaleDaten::DebugAusgeben = false;
    ModellListeFixture::TearDown();
}

void SubEditorFixture::SchliesseAlle()
{
    SubEditoren::SchliesseAlle();
    // Runs pending deferred deletions, so editors closed here are destroyed before the next step.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QVariant SubEditorFixture::Wert(const QString &tabelle, const QString &id, const QString &spalte)
{
    // Test names only: the table and column come from the test's own text.
    const auto zeilen = DbTest::Zeilen(db(), u"select "_s + spalte + u" from "_s + tabelle + u" where ID = ?"_s, {id});
    // An empty QVariant when no row has that ID; toString() on it gives an empty string.
    return zeilen.isEmpty() ? QVariant() : zeilen.first().value(0);
}

void SubEditorFixture::AntworteModal(const QString &knopf, std::function<void(QWidget *)> vorher)
{
    // The lambda runs later, after this function has returned, so it takes the caption and action
    // by value. ASSERT_NE leaves only the lambda.
    WennModal([knopf, vorher] {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        if (vorher)
            vorher(dialog);
        // The first button whose caption matches exactly is clicked; when none matches, the test
        // fails and nothing is clicked.
        for (QAbstractButton *b : dialog->findChildren<QAbstractButton *>())
            if (b->text() == knopf) {
                b->click();
                return;
            }
        ADD_FAILURE() << "no button " << knopf.toStdString();
    });
}
