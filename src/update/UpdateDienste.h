// What the update windows share with the program: the network access, the
// program folder an installation replaces, the quit after a download and the
// message box. Tests put their own folder, quit and time limit in place.
#pragma once

#include <QString>

#include <functional>

class QNetworkAccessManager;

namespace UpdateDienste {

// The one network access of the update, owned by the application object.
QNetworkAccessManager &Netz();

// The folder of the running program; tests set another (empty: the real one).
QString ProgrammOrdner();
void SetzeProgrammOrdner(const QString &ordner);

// Quits the program; without the close processing (ForceQuit) after an
// installation. Tests record the call instead.
void Beenden(bool ohneSchliessen);
void SetzeBeenden(std::function<void(bool ohneSchliessen)> beenden);

// Milliseconds a transfer may stay without data before it counts as failed.
int ZeitLimit();
void SetzeZeitLimit(int millisekunden);

// Milliseconds the version check waits for its answer as a whole before it
// gives up (without a network a request may hang for half a minute).
int Frist();
void SetzeFrist(int millisekunden);

// A message box with one button, titled with the program name; carriage
// returns in the text break the line.
void Meldung(const QString &text);

} // namespace UpdateDienste
