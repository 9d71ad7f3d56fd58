// The connection file "Mac-Quil (Pref.)" in the preferences folder: the
// database kind and the connection values, so the next start opens the same
// collection. Seven fields, no header: the kind as a 4-byte IEEE float, the
// path, database name and host as texts, the port as a 4-byte float, the user
// name and the password as texts. Floats are big-endian (as the Mac edition
// wrote them); a text is one length byte and that many bytes of UTF-8.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace Verbindungsdatei {

struct Werte {
    int typ = 0;
    QString pfad;
    QString name;
    QString host;
    int port = 0;
    QString user;
    QString password; // the file is readable by its owner only

    friend bool operator==(const Werte &, const Werte &) = default;
};

// The file's bytes; nothing (and the message in fehler) when a text is longer
// than a length byte can say, so no field ever runs into the next.
std::optional<QByteArray> Kodiere(const Werte &werte, QString *fehler = nullptr);
// The values of a complete file; nothing for a short file, trailing bytes or
// a kind or port that is no whole number.
std::optional<Werte> Dekodiere(const QByteArray &daten);

// Writes the file in one step (the old one stays when anything fails),
// readable and writeable by its owner only. False with a message in fehler.
bool Schreibe(const QString &datei, const Werte &werte, QString *fehler = nullptr);
// Nothing when the file is missing, unreadable or not a connection file.
std::optional<Werte> Lese(const QString &datei);

// The connection values of GlobaleDaten, and back.
Werte AusGlobalen();
void InGlobale(const Werte &werte);

QString ResZuLang(); // "^1" is the field's name

} // namespace Verbindungsdatei
