// Writes one sheet as an .xlsx file (libxlsxwriter): texts, and numbers with
// a number format (amounts, dates). Cells go out row by row, as they come,
// so a long list takes little memory.
#pragma once

#include "exchange/SpreadsheetFile.h"

#include <QHash>
#include <QString>
#include <QTemporaryFile>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

class XlsxSheetWriter
{
public:
    // A new sheet that close() puts in place at path.
    explicit XlsxSheetWriter(const QString &path);
    ~XlsxSheetWriter();
    XlsxSheetWriter(const XlsxSheetWriter &) = delete;
    XlsxSheetWriter &operator=(const XlsxSheetWriter &) = delete;

    // Cells in order: row by row, each row's from left to right. A text is
    // never a formula, even when it starts with "=".
    void text(CellPosition position, const QString &text, bool bold = false);
    // A number shown by the format code ("#,##0.00", "dd.mm.yyyy"); the
    // empty code shows it as it is.
    void number(CellPosition position, double value, const QString &format = {});
    // The file appears whole or not at all; error says why it did not.
    bool close(QString *error);

    // Writes the sheet's texts.
    static bool write(const SpreadsheetFile &sheet, const QString &path, QString *error);

private:
    bool failed(CellPosition position, int result);
    lxw_format *format(const QString &code, bool bold);

    QString m_path;
    QTemporaryFile m_temp;
    lxw_workbook *m_workbook = nullptr;
    lxw_worksheet *m_worksheet = nullptr;
    QHash<QString, lxw_format *> m_formats;
    QString m_error;
};
