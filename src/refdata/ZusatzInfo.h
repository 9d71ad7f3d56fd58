// The address card of one default value: the full address with mail and web
// buttons for makers, dealers, railway companies and vendors, the note alone
// for the other pick lists. Created for every use: create, SetzeWerte, exec.
#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

class ZusatzInfo : public QDialog
{
    Q_OBJECT
public:
    explicit ZusatzInfo(QWidget *parent = nullptr);

    void SetzeWerte(const QString &id, bool adresse);

    // The eleven address fields in column order ("Name" .. "Web").
    QLineEdit *Feld(int index) const { return m_felder[index]; }
    QPlainTextEdit *Notiz() const { return m_notiz; }
    QToolButton *MailButton() const { return m_mailButton; }
    QToolButton *WebButton() const { return m_webButton; }
    QPushButton *OK() const { return m_ok; }
    QPushButton *Abbrechen() const { return m_abbrechen; }

    static QString ResSpeicherFehler();

protected:
    void done(int result) override;

private:
    void BaueFelder();
    void NurNotiz();
    void OK_Action();

    QString m_dbIndex;
    bool m_adresse = true;
    std::array<QLabel *, 12> m_labels{};
    std::array<QLineEdit *, 11> m_felder{};
    QPlainTextEdit *m_notiz = nullptr;
    QString m_notizVorher;
    QToolButton *m_mailButton = nullptr;
    QToolButton *m_webButton = nullptr;
    QPushButton *m_abbrechen = nullptr;
    QPushButton *m_ok = nullptr;
};
