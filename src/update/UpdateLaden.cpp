/*
 * Downloads the update archive with one GET, writing each chunk straight to a file and refusing
 * any byte beyond the size the version file named. When the reply ends, Event_DownloadComplete
 * judges the file by status, error, size and SHA-256. It then either deletes the file and reports,
 * installs it through UpdateInstallation, or copies it to the user's target. Whether it installs
 * or saves depends on SetUpdateDatei or ResetUpdateDatei having been called before the reply ends.
 */
#include "UpdateLaden.h"

#include "UpdateDienste.h"
#include "UpdateFortschritt.h"
#include "UpdateInstallation.h"
#include "UpdatePaket.h"

#include "core/Debug.h"
#include "core/Lokalisierung.h"
#include "core/StringUtils.h"
#include "core/VerifiedCopy.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

using namespace Qt::Literals::StringLiterals;

namespace GlobaleDaten {
// A QPointer, so it reads null once the download it names is destroyed.
QPointer<UpdateLaden> UpdateVerfuegbar;
}

QString UpdateLaden::ResLadeFehler()
{
    return Lokalisiert("UpdateLaden.ResLadeFehler",
                       u"It was not possible to load the file with the new version from theserver.\r \r"
                       u"Please, try it over again, or load the archive with current version direct from our "
                       u"homepage. Afterwards you can install for ^P as described in the documentation."_s);
}

QString UpdateLaden::ResAbgebrochen()
{
    return Lokalisiert("UpdateLaden.ResAbgebrochen", u"Download cancelled."_s);
}

QString UpdateLaden::ResKomplett()
{
    return Lokalisiert("UpdateLaden.ResKomplett",
                       u"The file was successfully loaded.\r\rPlease you unpack the file and install it in "
                       u"accordance with the description in the documentation."_s);
}

QString UpdateLaden::ResInstallFehler()
{
    return Lokalisiert("UpdateLaden.ResInstallFehler",
                       u"During the automatic installation an error occurred. Thus not all files could not be "
                       u"updated.\r\rPlease load the archive with current version direct from our homepage. "
                       u"Afterwards you can install for ^P as described in the documentation."_s);
}

QString UpdateLaden::ResInstallOK()
{
    return Lokalisiert("UpdateLaden.ResInstallOK",
                       u"^P was successfully updated.\r\r^P now quits. Please restart ^p again."_s);
}

UpdateLaden::UpdateLaden(const VersionsDatei::Pruefsumme &summe, QObject *parent)
    : QObject(parent), m_summe(summe)
{
}

UpdateLaden::~UpdateLaden()
{
    // A download dropped unfinished leaves no partial file behind.
    if (m_antwort) {
        // Disconnected first, so a finished signal raised by abort no longer reaches
        // Event_DownloadComplete on an object being destroyed.
        m_antwort->disconnect(this);
        m_antwort->abort();
        m_antwort->deleteLater();
        LoescheDatei();
    }
}

void UpdateLaden::SetUpdateDatei(const QString &archiv)
{
    m_updateDatei = archiv;
}

void UpdateLaden::ResetUpdateDatei()
{
    m_updateDatei.clear();
}

void UpdateLaden::SetzeZiel(const QString &ziel)
{
    m_ziel = ziel;
}

void UpdateLaden::Starte(const QUrl &adresse, const QString &datei)
{
    // Reset so an object can start again: stale cancel or size flags would spoil Geladen, and the
    // progress window's start is set afresh on the first report.
    m_gesamtGroesse = -1;
    m_abgebrochen = false;
    m_zuGross = false;
    m_datei.setFileName(datei);
    // Truncate drops what an earlier download left. On failure no request is made, m_antwort stays
    // null and beendet is emitted before Starte returns.
    if (!m_datei.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        Debug::SchreibeDebug(u"Update: "_s + m_datei.errorString());
        UpdateDienste::Meldung(StringUtils::ErsetzeText(ResLadeFehler()));
        Q_EMIT beendet();
        return;
    }
    QNetworkRequest anfrage(adresse);
    anfrage.setTransferTimeout(UpdateDienste::ZeitLimit());
    m_antwort = UpdateDienste::Netz().get(anfrage);
    connect(m_antwort, &QNetworkReply::readyRead, this, &UpdateLaden::Event_ReadyRead);
    connect(m_antwort, &QNetworkReply::finished, this, &UpdateLaden::Event_DownloadComplete);
}

void UpdateLaden::Abbrechen()
{
    // Set before abort, so the end of the reply, however soon it comes, reports a cancel rather
    // than a load error.
    m_abgebrochen = true;
    if (m_antwort)
        m_antwort->abort();
}

void UpdateLaden::Event_ReadyRead()
{
    const QByteArray daten = m_antwort->readAll();
    // More than the version file names is not our archive: stop at once.
    if (m_datei.size() + daten.size() > m_summe.groesse) {
        m_zuGross = true;
        m_antwort->abort();
        return;
    }
    if (m_datei.write(daten) != daten.size() || !m_datei.flush()) {
        m_antwort->abort();
        return;
    }
    // Qt holds its own progress reports back; every arrival counts here.
    const QVariant laenge = m_antwort->header(QNetworkRequest::ContentLengthHeader);
    Event_ReceiveProgress(m_datei.size(), laenge.isValid() ? laenge.toLongLong() : -1);
}

void UpdateLaden::Event_ReceiveProgress(qint64 empfangen, qint64 gesamt)
{
    // A server that names no length: the version file's size stands in.
    if (gesamt < 0)
        gesamt = m_summe.groesse;
    UpdateFortschritt *fenster = UpdateFortschritt::Instanz();
    if (gesamt != m_gesamtGroesse) {
        // The window counts in thousands of bytes: a total of 2,500,000 sets 2500 as its start,
        // and 1,200,000 received sets 1200.
        fenster->SetzeStart(int(gesamt / 1000));
        m_gesamtGroesse = gesamt;
    }
    fenster->SetzeAktWert(int(empfangen / 1000));
}

bool UpdateLaden::Geladen(int status) const
{
    // The file check comes last, so the file is hashed only for a reply that ended well.
    return status == 200 && !m_zuGross && m_antwort->error() == QNetworkReply::NoError
           && UpdatePaket::Stimmt(m_datei.fileName(), m_summe);
}

void UpdateLaden::Event_DownloadComplete()
{
    UpdateFortschritt::Schliesse();
    // Bytes still buffered at the end are written too; Stimmt's size check still judges the whole
    // file.
    if (m_antwort->error() == QNetworkReply::NoError && m_antwort->isOpen())
        m_datei.write(m_antwort->readAll());
    m_datei.close();
    const int status = m_antwort->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool geladen = Geladen(status);
    if (!geladen)
        Debug::SchreibeDebug(u"Update: status "_s + QString::number(status) + u", "_s + m_antwort->errorString());
    m_antwort->deleteLater();
    m_antwort = nullptr;

    // A 403 or 404 always reports a load error; otherwise any cancel reports the cancel, even one
    // that came after the file was whole.
    if (status == 403 || status == 404 || (!geladen && !m_abgebrochen)) {
        LoescheDatei();
        UpdateDienste::Meldung(StringUtils::ErsetzeText(ResLadeFehler()));
    } else if (m_abgebrochen) {
        LoescheDatei();
        UpdateDienste::Meldung(ResAbgebrochen());
    } else if (!m_updateDatei.isEmpty()) {
        // Both paths emit beendet themselves on failure and end the program on success, so this
        // method returns without emitting.
        InstalliereUpdate();
        return;
    } else {
        SpeichereKopie();
        return;
    }
    Q_EMIT beendet();
}

void UpdateLaden::LoescheDatei()
{
    m_datei.close();
    if (!m_datei.fileName().isEmpty())
        QFile::remove(m_datei.fileName());
}

void UpdateLaden::InstalliereUpdate()
{
    const auto ergebnis = UpdateInstallation::InstalliereArchiv(m_datei.fileName(), UpdateDienste::ProgrammOrdner());
    // The downloaded archive is removed whatever the result.
    LoescheDatei();
    if (!ergebnis.ok) {
        Debug::SchreibeDebug(u"Update: "_s + ergebnis.fehler);
        UpdateDienste::Meldung(StringUtils::ErsetzeText(ResInstallFehler()));
        Q_EMIT beendet();
        return;
    }
    UpdateDienste::Meldung(StringUtils::ErsetzeText(ResInstallOK()));
    // Success ends through UpdateDienste::Beenden instead of beendet; true here and false after a
    // saved copy tell the two ends apart.
    UpdateDienste::Beenden(true);
}

void UpdateLaden::SpeichereKopie()
{
    QString fehler;
    // The copy's error text is shown as it is, and the downloaded file is removed either way.
    const bool gesichert = VerifiedCopy::copyFile(m_datei.fileName(), m_ziel, &fehler);
    LoescheDatei();
    if (!gesichert) {
        UpdateDienste::Meldung(fehler);
        Q_EMIT beendet();
        return;
    }
    UpdateDienste::Meldung(ResKomplett());
    UpdateDienste::Beenden(false);
}
