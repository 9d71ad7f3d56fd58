/*
 * Keeps one sheet for the whole program behind the spreadsheet calls, so every call reaches the
 * same SpreadsheetFile. For an export the sheet is cleared, filled cell by cell, then written
 * under a fresh file name in the export folder and handed to the opener. For an import a file is
 * loaded into that same sheet, so loading for import drops an unfinished export and starting an
 * export drops a loaded import. The folder and opener settings are read only when finishExport
 * runs.
 */
#include "SpreadsheetBridge.h"

#include "core/Debug.h"
#include "exchange/SpreadsheetFile.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QUrl>

namespace SpreadsheetBridge {

namespace {

struct State {
    SpreadsheetFile sheet;
    QString exportFolder;
    std::function<bool(const QString &)> opener;
};

State &state()
{
    // Built on first use and shared by every call below.
    static State s;
    return s;
}

QString exportFolder()
{
    if (!state().exportFolder.isEmpty())
        return state().exportFolder;
    // An empty setting means the default folder under the user's cache location.
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/spreadsheets");
}

// A name no earlier export has taken.
QString newExportPath(const QString &folder)
{
    // The seconds in the stem make clashes rare.
    const QString stem = QStringLiteral("Export %1").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh.mm.ss")));
    QString path = QDir(folder).filePath(stem + QStringLiteral(".xlsx"));
    // When the plain name is taken, the loop tries the stem with " (2)", then " (3)", and so on
    // until no file has that name.
    for (int n = 2; QFile::exists(path); ++n)
        path = QDir(folder).filePath(QStringLiteral("%1 (%2).xlsx").arg(stem).arg(n));
    return path;
}

std::optional<CellPosition> position(const QVariantList &parameter, const char *bridge)
{
    // A missing first parameter gives the empty text, which parseReference refuses. The debug note
    // shows at most 20 characters of the reference.
    const QString reference = parameter.value(0).toString();
    const auto p = SpreadsheetFile::parseReference(reference);
    if (!p)
        Debug::SchreibeDebug(QString::fromLatin1(bridge) + QStringLiteral(": no cell reference: ") + reference.left(20));
    return p;
}

} // namespace

void ErstelleExcelTabelle(const QVariantList &)
{
    // This also drops any sheet that openForImport loaded.
    state().sheet.clear();
}

void SetzeExcelWert(const QVariantList &parameter)
{
    if (const auto p = position(parameter, "SetzeExcelWert"))
        state().sheet.setCell(*p, parameter.value(1).toString());
}

QString LeseExcelWert(const QVariantList &parameter)
{
    const auto p = position(parameter, "LeseExcelWert");
    return p ? state().sheet.cell(*p) : QString();
}

QString finishExport(QString *error)
{
    const QString folder = exportFolder();
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = QStringLiteral("cannot create %1").arg(folder);
        return {};
    }
    // Our own folder only: a folder the caller chose keeps its rights.
    if (state().exportFolder.isEmpty())
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString path = newExportPath(folder);
    // saveXlsx fills error itself when it fails.
    if (!state().sheet.saveXlsx(path, error))
        return {};
    const auto &opener = state().opener;
    // A false answer from either opener is only logged. The path still comes back, because the
    // file was written.
    const bool opened = opener ? opener(path) : QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    if (!opened)
        Debug::SchreibeDebug(QStringLiteral("no program opened ") + path);
    return path;
}

bool openForImport(const QString &path, QString *error)
{
    return state().sheet.load(path, error);
}

int LetzteZeile()
{
    int letzte = 0;
    // Rows start at 1, so letzte stays 0 only when no cell holds text.
    state().sheet.forEachCell([&](CellPosition p, const QString &) { letzte = std::max(letzte, p.row); });
    return letzte;
}

void setExportFolder(const QString &folder)
{
    state().exportFolder = folder;
}

void setOpener(std::function<bool(const QString &path)> opener)
{
    state().opener = std::move(opener);
}

} // namespace SpreadsheetBridge
