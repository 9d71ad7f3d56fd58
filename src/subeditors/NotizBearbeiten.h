// The note dialog: title and styled text of a note among a model's
// documents, new or opened again. The styled text travels as RTF.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class StilText;

class NotizBearbeiten : public QDialog
{
    Q_OBJECT
public:
    explicit NotizBearbeiten(QWidget *parent = nullptr);

    // Presets the title and the text (the RTF when it is not empty, else the plain text).
    void SetWerte(const QString &titel, const QString &plainText, const QString &styledText);
    // Title, plain text and RTF after OK; false and empty texts after Cancel.
    bool GetWerte(QString &titel, QString &plainText, QString &styledText) const;

    QLineEdit *Titel() const { return m_titel; }
    StilText *Text() const { return m_text; }
    QPushButton *OK() const { return m_ok; }
    QPushButton *Abbrechen() const { return m_abbrechen; }

    static QString ResFenstertitel();

private:
    QLineEdit *m_titel;
    StilText *m_text;
    QPushButton *m_ok;
    QPushButton *m_abbrechen;
    QString m_diagTitel, m_diagPlainText, m_diagStyledText;
    bool m_diagOK = false;
};
