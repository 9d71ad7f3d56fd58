// The download of the update archive into the program's private folder. The
// archive counts only when the server answered 200 and it has the size and
// SHA-256 of the version file; then it is installed over the program (which
// quits) or, for a download only, saved where the user chose (and the program
// quits normally). Every other end deletes the file and says why; the
// progress window is closed at each end.
#pragma once

#include "VersionsDatei.h"

#include <QFile>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QUrl>


class UpdateLaden : public QObject
{
    Q_OBJECT
public:
    explicit UpdateLaden(const VersionsDatei::Pruefsumme &summe, QObject *parent = nullptr);
    ~UpdateLaden() override;

    // The download ends in the installation of this archive (the file it is
    // loaded into).
    void SetUpdateDatei(const QString &archiv);
    // The download ends in saving the archive at the target.
    void ResetUpdateDatei();
    void SetzeZiel(const QString &ziel);

    // Starts the GET of the address into the file and returns at once.
    void Starte(const QUrl &adresse, const QString &datei);
    // The user's cancel: the transfer stops, the end reports it.
    void Abbrechen();

    bool Abgebrochen() const { return m_abgebrochen; }
    bool Laeuft() const { return m_antwort != nullptr; }

    static QString ResLadeFehler();
    static QString ResAbgebrochen();
    static QString ResKomplett();
    static QString ResInstallFehler();
    static QString ResInstallOK();

Q_SIGNALS:
    // The download has ended without quitting the program.
    void beendet();

private:
    void Event_ReadyRead();
    void Event_ReceiveProgress(qint64 empfangen, qint64 gesamt);
    void Event_DownloadComplete();
    bool Geladen(int status) const;
    void LoescheDatei();
    void InstalliereUpdate();
    void SpeichereKopie();

    VersionsDatei::Pruefsumme m_summe;
    QPointer<QNetworkReply> m_antwort;
    QFile m_datei;
    QString m_updateDatei;
    QString m_ziel;
    qint64 m_gesamtGroesse = -1;
    bool m_abgebrochen = false;
    bool m_zuGross = false;
};

namespace GlobaleDaten {

// The update download started last; empty before the first.
extern QPointer<UpdateLaden> UpdateVerfuegbar;

} // namespace GlobaleDaten
