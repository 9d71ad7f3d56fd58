#include "XlsxSheetWriter.h"

#include "exchange/SpreadsheetFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <tuple>
#include <vector>

namespace {

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

// Writes every cell row by row, as the constant-memory mode needs; answers
// the first error.
lxw_error writeCells(const SpreadsheetFile &sheet, lxw_worksheet *worksheet, CellPosition *failed)
{
    std::vector<std::pair<CellPosition, const QString *>> cells;
    cells.reserve(size_t(sheet.cellCount()));
    sheet.forEachCell([&](CellPosition position, const QString &text) { cells.emplace_back(position, &text); });
    std::sort(cells.begin(), cells.end(), [](const auto &a, const auto &b) {
        return std::tie(a.first.row, a.first.column) < std::tie(b.first.row, b.first.column);
    });
    for (const auto &[position, text] : cells) {
        // Texts stay texts: a cell that starts with "=" is never a formula.
        const lxw_error result = worksheet_write_string(worksheet, lxw_row_t(position.row - 1),
                                                        lxw_col_t(position.column - 1), text->toUtf8().constData(),
                                                        nullptr);
        if (result != LXW_NO_ERROR) {
            *failed = position;
            return result;
        }
    }
    return LXW_NO_ERROR;
}

} // namespace

bool XlsxSheetWriter::write(const SpreadsheetFile &sheet, const QString &path, QString *error)
{
    // Written under a temporary name beside the target and renamed at the end.
    QTemporaryFile temp(QFileInfo(path).absolutePath() + QStringLiteral("/.export-XXXXXX.xlsx"));
    if (!temp.open())
        return fail(error, QStringLiteral("cannot write in %1").arg(QFileInfo(path).absolutePath()));
    temp.close();

    // Constant memory: each row goes to a temporary file as it is done, and
    // texts are stored in their cells rather than in one shared table.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook *workbook = workbook_new_opt(QFile::encodeName(temp.fileName()).constData(), &options);
    lxw_worksheet *worksheet = workbook ? workbook_add_worksheet(workbook, nullptr) : nullptr;
    if (!worksheet) {
        workbook_close(workbook);
        return fail(error, QStringLiteral("cannot create a workbook"));
    }
    CellPosition failed;
    const lxw_error cells = writeCells(sheet, worksheet, &failed);
    const lxw_error closed = workbook_close(workbook);
    if (cells != LXW_NO_ERROR)
        return fail(error, QStringLiteral("cell in row %1, column %2: %3")
                               .arg(failed.row)
                               .arg(failed.column)
                               .arg(QString::fromUtf8(lxw_strerror(cells))));
    if (closed != LXW_NO_ERROR)
        return fail(error, QString::fromUtf8(lxw_strerror(closed)));
    // rename(2) replaces an older file of the name in one step.
    if (std::rename(QFile::encodeName(temp.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return fail(error, QStringLiteral("cannot create %1").arg(path));
    return true;
}
