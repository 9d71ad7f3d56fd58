// Shared fixture of the export tests: an open collection of either kind with
// fixed formats, models with the values a new model has, a list of made-up
// rows with or without model IDs, and files read back byte for byte.
#pragma once

#include "OffeneSammlung.h"

#include "core/FormatEinstellungen.h"
#include "exchange/ExportFormat.h"

#include <QItemSelectionModel>
#include <QStandardItemModel>

#include <memory>

// Midnight of that day, as dates are stored.
inline QDateTime Tag(int j, int m, int t)
{
    return QDateTime(QDate(j, m, t), QTime(0, 0));
}

class ExportTest : public OffeneSammlung
{
protected:
    static constexpr int IdRolle = Qt::UserRole + 1;

    void SetUp() override;
    void TearDown() override;

    // A model as the program inserts it (no years, no dates, count 1),
    // with the given columns on top.
    void Modell(const QString &id, const QList<QPair<QString, QVariant>> &spalten = {});
    void Fuege(const QString &tabelle, const QList<QPair<QString, QVariant>> &spalten);
    // A default value of that kind; answers its ID.
    QString Vorgabe(const QString &art, const QString &wert);
    void SpeichereBild(const QString &tabelle, const QString &id, const QString &gruppe, const QImage &bild);

    // A list whose row r holds the cells given and, with ids, the model ID.
    ExportQuelle Liste(const QStringList &titel, const QList<QStringList> &zeilen, const QStringList &ids = {});
    void Markiere(const QList<int> &zeilen);

    // A folder of the test and a file in it.
    QString Pfad(const QString &name) const { return m_ordner.filePath(name); }
    static QByteArray Lies(const QString &pfad);

    StandardFormate formate;
    std::unique_ptr<QStandardItemModel> m_liste;
    std::unique_ptr<QItemSelectionModel> m_auswahl;
};
