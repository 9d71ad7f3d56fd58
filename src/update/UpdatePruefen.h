// The version check: one GET of the version file on the update server per
// check, its reply judged on the event loop. Another version is offered (in
// a modal window) only when the file's detached signature matches the key
// built into the program; else the log says why and nothing is offered. A
// manual check says what it learned: the version is current, the offer is
// not signed with the release key, or the answer could not be read; a copy
// built without the release key cannot check at all and says so. A manual
// check shows its wait with a cancel button; a failed connection, or no
// answer within the deadline, is reported either way. The checker lives
// until its reply has been handled and then deletes itself.
#pragma once

#include "VersionsDatei.h"

#include <QByteArray>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <optional>


class UpdatePruefen : public QObject
{
    Q_OBJECT
public:
    // The menu command: checks the server; without the release key says at
    // once that this copy cannot check, for a server not reached over https
    // that it must be, without a server address that no connection could be
    // made.
    static UpdatePruefen *Manuell(const QString &server, const QString &progVersion);
    // The start-up check: only with automatic checks on, a server address
    // and a network address of the computer; otherwise nothing at all.
    static UpdatePruefen *Automatisch(bool autoUpdate, const QString &server, const QString &progVersion);

    // Whether the computer can reach the host: a loopback host always, any
    // other while an interface other than loopback is up with an address.
    static bool HatNetzAdresse(const QUrl &ziel);

    // Shows an offer; tests put their own in place (default: the offer
    // window, modally).
    using Anbieten = std::function<void(const VersionsDatei::Antwort &antwort, const QUrl &archiv)>;
    static void SetzeAnbieten(Anbieten anbieten);

    // Whether this copy can check for updates: it was built with the release key.
    static bool KannPruefen();
    // The text of the menu item: a copy that cannot check says so there.
    static QString MenueText();

    static QString ResFehler();
    static QString ResVersionAktuell();
    static QString ResPruefeHinweis();
    static QString ResOhneSchluessel();
    static QString ResMenueOhneSchluessel();
    static QString ResNurHttps(); // "^1" the server's address
    static QString ResNichtSigniert();
    static QString ResUnlesbar();

Q_SIGNALS:
    // The reply or the failure has been handled.
    void fertig();

private:
    UpdatePruefen(const QUrl &archiv, const QString &progVersion);
    static bool HatSchluessel();
    void Starte(const QUrl &versionDatei, bool zeigeWarten);
    void Hole(const QUrl &adresse, qint64 maxGroesse);
    void Event_ReadyRead();
    void Event_Finished();
    void Event_Frist();
    void Event_Abbrechen();
    void Event_Error();
    void Event_PageReceived(int status, const QByteArray &inhalt);
    // Tells a manual check's user; an automatic check only logs.
    void MeldeManuell(const QString &text);
    void Ende();

    QPointer<QNetworkReply> m_antwort;
    QByteArray m_inhalt;
    QUrl m_versionDatei;
    QUrl m_archiv;
    QString m_progVersion;
    QTimer m_frist;
    // The version file once read: its signature is fetched next.
    std::optional<QByteArray> m_versionInhalt;
    int m_versionStatus = 0;
    qint64 m_maxGroesse = 0;
    bool m_zuGross = false;
    bool m_abgebrochen = false;
    bool m_fristAbgelaufen = false;
    bool m_zeigeWarten = false;
};
