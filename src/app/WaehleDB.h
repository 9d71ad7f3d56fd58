// The database-choice dialog, shown when the stored collection cannot be
// opened: open or create a local file, a cubeSQL or a PostgreSQL database, or
// quit. Closing it any other way counts as Quit, so start-up never carries on
// without a database.
#pragma once

#include "db/DatenbankKopie.h"

#include <QDialog>

#include <functional>
#include <optional>

class QComboBox;

class WaehleDB : public QDialog
{
    Q_OBJECT
public:
    explicit WaehleDB(QWidget *parent = nullptr);

    // True when the dialog was left by Quit (GlobaleDaten::ForceQuit is set then).
    bool ProgBeenden() const { return m_beendenGewaehlt; }

    // The questions the dialog asks; tests replace them so nothing blocks.
    std::function<QString(QWidget *, const QString &typ)> fragDateiOeffnen;
    std::function<QString(QWidget *, const QString &typ, const QString &vorschlag)> fragDateiSpeichern;
    std::function<bool(QWidget *)> fragServer;
    // The copy question after a new database: up to the new server, or down
    // from the stored PostgreSQL server into the new file.
    std::function<std::optional<DatenbankKopie::Status>(QWidget *, bool zumServer)> fragKopie;
    std::function<void(QWidget *, const QString &text)> zeigeMeldung;

    void Auswaehlen_Action();
    void Neu_Action();
    void Beenden_Action();

    static QString Fenstertitel();
    static QString ResHinweis();
    static QString ResdatenbanktypDP();
    static QString ResDatenbankTypen();
    static QString ResOeffnen();
    static QString ResNoDB();

protected:
    void reject() override;

private:
    int gewaehlteArt() const;
    void oeffneLokal();
    void oeffneServer(int kind);
    void neuLokal();
    void neuServer(int kind);

    QComboBox *m_typ;
    bool m_beendenGewaehlt = false;
};
