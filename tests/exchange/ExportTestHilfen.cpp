/*
 * Implements the export fixture. SetUp installs the fixed formats and TearDown clears them, then
 * releases the selection model before the list model it points into, then closes the collection.
 * Modell builds the column list of a fresh model, lets the caller's columns replace the defaults
 * by name, and hands it to Fuege, which inserts and commits one row. Liste builds a standard item
 * model and its selection model and hands both out as an ExportQuelle. Markiere selects rows in
 * that same pair, so it must follow Liste.
 */
#include "ExportTestHilfen.h"

#include "core/GlobaleDaten.h"
#include "db/BildSpeicher.h"
#include "db/Nachschlagen.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

void ExportTest::SetUp()
{
    OffeneSammlung::SetUp();
    // day.month.year, two decimals after ",", "'" between thousands
    SetzeFormatEinstellungen(&formate);
}

void ExportTest::TearDown()
{
    SetzeFormatEinstellungen(nullptr);
    // Released before m_liste, the model whose rows it refers to.
    m_auswahl.reset();
    m_liste.reset();
    OffeneSammlung::TearDown();
}

void ExportTest::Fuege(const QString &tabelle, const QList<QPair<QString, QVariant>> &spalten)
{
    DatabaseRecord zeile;
    for (const auto &[name, wert] : spalten)
        zeile.setColumn(name, wert);
    // On failure the database's message is printed; ASSERT_TRUE returns only from this helper, so
    // the calling test goes on running.
    ASSERT_TRUE(db().insertRecord(tabelle, zeile)) << db().errorMessage().toStdString();
    db().commit();
}

void ExportTest::Modell(const QString &id, const QList<QPair<QString, QVariant>> &spalten)
{
    const QDateTime keinDatum(QDate(1715, 1, 1), QTime(0, 0));
    QList<QPair<QString, QVariant>> alle = {{u"ID"_s, id}, {u"Anzahl"_s, 1}};
    for (const char *jahr : {"ErstProduktJahr", "LetztProduktJahr", "ErstBaujahr", "Baujahr", "LetztBaujahr"})
        alle.append({QString::fromLatin1(jahr), 10000});
    for (const char *datum : {"KaufDatum", "VerkaufsDatum", "Abnahme", "ZStellung", "Ausmusterung", "Verschrottung"})
        alle.append({QString::fromLatin1(datum), keinDatum});
    // Each given column first removes any entry of the same name, so {"Anzahl", 3} replaces the
    // default count 1 instead of adding a second Anzahl column.
    for (const auto &spalte : spalten) {
        alle.erase(std::remove_if(alle.begin(), alle.end(), [&](const auto &a) { return a.first == spalte.first; }),
                   alle.end());
        alle.append(spalte);
    }
    Fuege(u"Modelle"_s, alle);
}

QString ExportTest::Vorgabe(const QString &art, const QString &wert)
{
    // IDs count upward from V1000 by the number of default values already stored: three existing
    // rows give V1003.
    const QString id = u"V"_s + QString::number(DbTest::Anzahl(db(), u"select count(*) from Vorgabewerte"_s) + 1000);
    Fuege(u"Vorgabewerte"_s, {{u"ID"_s, id}, {u"Art"_s, art}, {u"Wert"_s, wert}});
    Hilfsroutinen::LeerePuffer();
    return id;
}

void ExportTest::SpeichereBild(const QString &tabelle, const QString &id, const QString &gruppe, const QImage &bild)
{
    auto zeile = db().select(u"select * from %1 where ID = ?"_s.arg(tabelle), {id});
    ASSERT_TRUE(zeile && !zeile->eof());
    ASSERT_TRUE(Hilfsroutinen::BildSpeichern(*zeile, gruppe, bild, QString()));
    db().commit();
}

ExportQuelle ExportTest::Liste(const QStringList &titel, const QList<QStringList> &zeilen, const QStringList &ids)
{
    m_auswahl.reset();
    m_liste = std::make_unique<QStandardItemModel>(int(zeilen.size()), int(titel.size()));
    m_liste->setHorizontalHeaderLabels(titel);
    for (int r = 0; r < zeilen.size(); ++r) {
        for (int c = 0; c < titel.size(); ++c)
            m_liste->setItem(r, c, new QStandardItem(zeilen[r].value(c)));
        if (r < ids.size())
            m_liste->item(r, 0)->setData(ids[r], IdRolle);
    }
    m_auswahl = std::make_unique<QItemSelectionModel>(m_liste.get());
    ExportQuelle quelle;
    quelle.modell = m_liste.get();
    quelle.auswahl = m_auswahl.get();
    // -1 marks rows that carry no model IDs; without ids no cell gets IdRolle data.
    quelle.idRolle = ids.isEmpty() ? -1 : IdRolle;
    return quelle;
}

void ExportTest::Markiere(const QList<int> &zeilen)
{
    for (const int r : zeilen)
        m_auswahl->select(m_liste->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

QByteArray ExportTest::Lies(const QString &pfad)
{
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}
