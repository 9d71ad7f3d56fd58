#include "XlsxSheetWriter.h"

#include <QFile>
#include <QFileInfo>

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <tuple>
#include <vector>

namespace {

// The rights a new file of ours gets, as the other exports' files (opened
// with 0666 under the umask): the temporary file the sheet is written to is
// readable by its owner only.
QFileDevice::Permissions NewFilePermissions()
{
    // The umask read without setting it: umask(2) would change it for every
    // thread while it is read. Linux names it in the process status.
    unsigned mask = 022;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const unsigned read = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    mask = read;
                break;
            }
        }
    }
    const struct {
        QFileDevice::Permissions qt; // QFile counts the owner twice, as user and as owner
        unsigned bit;
    } bits[] = {{QFileDevice::ReadOwner | QFileDevice::ReadUser, 0400},
                {QFileDevice::WriteOwner | QFileDevice::WriteUser, 0200},
                {QFileDevice::ReadGroup, 040}, {QFileDevice::WriteGroup, 020},
                {QFileDevice::ReadOther, 04},  {QFileDevice::WriteOther, 02}};
    QFileDevice::Permissions masked;
    for (const auto &b : bits)
        if (!(mask & b.bit))
            masked |= b.qt;
    return masked;
}

} // namespace

XlsxSheetWriter::XlsxSheetWriter(const QString &path)
    : m_path(path)
    , m_temp(QFileInfo(path).absolutePath() + QStringLiteral("/.export-XXXXXX.xlsx"))
{
    // Written under a temporary name beside the target and renamed at the end.
    if (!m_temp.open()) {
        m_error = QStringLiteral("cannot write in %1").arg(QFileInfo(path).absolutePath());
        return;
    }
    m_temp.close();
    // Constant memory: each row goes to a temporary file as it is done, and
    // texts are stored in their cells rather than in one shared table.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    m_workbook = workbook_new_opt(QFile::encodeName(m_temp.fileName()).constData(), &options);
    m_worksheet = m_workbook ? workbook_add_worksheet(m_workbook, nullptr) : nullptr;
    if (!m_worksheet)
        m_error = QStringLiteral("cannot create a workbook");
}

XlsxSheetWriter::~XlsxSheetWriter()
{
    if (m_workbook)
        workbook_close(m_workbook);
}

bool XlsxSheetWriter::failed(CellPosition position, int result)
{
    if (result == LXW_NO_ERROR)
        return false;
    if (m_error.isEmpty())
        m_error = QStringLiteral("cell in row %1, column %2: %3")
                      .arg(position.row)
                      .arg(position.column)
                      .arg(QString::fromUtf8(lxw_strerror(lxw_error(result))));
    return true;
}

lxw_format *XlsxSheetWriter::format(const QString &code, bool bold)
{
    if (code.isEmpty() && !bold)
        return nullptr;
    const QString key = (bold ? QStringLiteral("b:") : QStringLiteral("n:")) + code;
    if (lxw_format *known = m_formats.value(key))
        return known;
    lxw_format *made = workbook_add_format(m_workbook);
    if (bold)
        format_set_bold(made);
    if (!code.isEmpty())
        format_set_num_format(made, code.toUtf8().constData());
    m_formats.insert(key, made);
    return made;
}

void XlsxSheetWriter::text(CellPosition position, const QString &text, bool bold)
{
    if (!m_worksheet || !m_error.isEmpty())
        return;
    failed(position, worksheet_write_string(m_worksheet, lxw_row_t(position.row - 1), lxw_col_t(position.column - 1),
                                            text.toUtf8().constData(), format({}, bold)));
}

void XlsxSheetWriter::number(CellPosition position, double value, const QString &code)
{
    if (!m_worksheet || !m_error.isEmpty())
        return;
    failed(position, worksheet_write_number(m_worksheet, lxw_row_t(position.row - 1), lxw_col_t(position.column - 1),
                                            value, format(code, false)));
}

bool XlsxSheetWriter::close(QString *error)
{
    const lxw_error closed = m_workbook ? workbook_close(m_workbook) : LXW_NO_ERROR;
    m_workbook = nullptr;
    m_worksheet = nullptr;
    if (m_error.isEmpty() && closed != LXW_NO_ERROR)
        m_error = QString::fromUtf8(lxw_strerror(closed));
    if (m_error.isEmpty() && !QFile::setPermissions(m_temp.fileName(), NewFilePermissions()))
        m_error = QStringLiteral("cannot set the rights of %1").arg(m_path);
    // rename(2) replaces an older file of the name in one step.
    if (m_error.isEmpty()
        && std::rename(QFile::encodeName(m_temp.fileName()).constData(), QFile::encodeName(m_path).constData()) != 0)
        m_error = QStringLiteral("cannot create %1").arg(m_path);
    if (error && !m_error.isEmpty())
        *error = m_error;
    return m_error.isEmpty();
}

bool XlsxSheetWriter::write(const SpreadsheetFile &sheet, const QString &path, QString *error)
{
    std::vector<std::pair<CellPosition, const QString *>> cells;
    cells.reserve(size_t(sheet.cellCount()));
    sheet.forEachCell([&](CellPosition position, const QString &text) { cells.emplace_back(position, &text); });
    std::sort(cells.begin(), cells.end(), [](const auto &a, const auto &b) {
        return std::tie(a.first.row, a.first.column) < std::tie(b.first.row, b.first.column);
    });
    XlsxSheetWriter writer(path);
    for (const auto &[position, text] : cells)
        writer.text(position, *text);
    return writer.close(error);
}
