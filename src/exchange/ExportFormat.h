// The export formats behind one small interface (name, file type, run, last
// error), listed in a registry: the text file, the clipboard, the
// spreadsheet, the XML file with its pictures and the HTML site. No format
// opens a window; the dialogs ask the questions and pass the answers in.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class Arbeitsanzeige;
class QAbstractItemModel;
class QItemSelectionModel;

// How the cells of a list column are written where a format tells numbers
// from texts (the spreadsheet): numbers, amounts and dates as values.
enum class ExportSpaltenArt { Text, Zahl, Betrag, Datum };

// What an export reads: the rows of a list (all of them, or only the
// selected ones), or the IDs of models when no list is given.
struct ExportQuelle {
    const QAbstractItemModel *modell = nullptr;
    const QItemSelectionModel *auswahl = nullptr;
    bool nurMarkierte = false;
    // The role under which the list keeps its rows' model IDs; -1 for a
    // list without them.
    int idRolle = -1;
    // The kind of each column; a column without one is text.
    QList<ExportSpaltenArt> spaltenArten;
    QStringList modellIds;
};

class ExportFormat
{
public:
    virtual ~ExportFormat();

    // "Datei", "Clipboard", "Excel", "XML" or "HTML", as the menu commands name them.
    virtual QString name() const = 0;
    // The file type of the save dialog (FileTypes); empty when the format
    // writes no file the user names.
    virtual QString dateiTyp() const { return {}; }
    // The file name the save dialog proposes.
    virtual QString vorschlag() const { return {}; }
    // Whether the written file is offered to the desktop's program for it.
    virtual bool oeffnenAnbieten() const { return false; }
    // Writes the export to the chosen file (ignored without a file type).
    // False when it failed; lastError() says why, and the progress is closed.
    virtual bool run(const ExportQuelle &quelle, const QString &ziel, Arbeitsanzeige &anzeige) = 0;

    QString lastError() const { return m_fehler; }

protected:
    bool Fehler(const QString &text)
    {
        m_fehler = text;
        return false;
    }
    void KeinFehler() { m_fehler.clear(); }

private:
    QString m_fehler;
};

namespace ExportFormate {

// A new instance of the format of that name (case ignored); nullptr for none.
std::unique_ptr<ExportFormat> Erstelle(const QString &name);
// The names of all formats, in menu order.
QStringList Namen();

} // namespace ExportFormate
