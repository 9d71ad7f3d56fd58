// The nine web picture sources: for each a menu name and an address template
// whose "<variable>" placeholders the model editor fills with the model's
// values. A pop-up beside each template inserts a variable at the cursor.
// OK stores all nine and retitles the menu items; Cancel stores nothing.
#pragma once

#include <QDialog>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class WebFetchKonfigurieren : public QDialog
{
    Q_OBJECT
public:
    static constexpr int Anzahl = 9;
    static constexpr int NameLaenge = 25;
    static constexpr int URLLaenge = 250;

    // The open window, or a new one filled from the store (not yet shown).
    static WebFetchKonfigurieren *Instanz();
    static WebFetchKonfigurieren *Offen();
    ~WebFetchKonfigurieren() override;

    // The controls of row r (1 to 9).
    QLabel *NameText(int r) const { return m_zeilen[size_t(r - 1)].nameText; }
    QLineEdit *Name(int r) const { return m_zeilen[size_t(r - 1)].name; }
    QLabel *URLText(int r) const { return m_zeilen[size_t(r - 1)].urlText; }
    QLineEdit *URL(int r) const { return m_zeilen[size_t(r - 1)].url; }
    QComboBox *URLPopup(int r) const { return m_zeilen[size_t(r - 1)].urlPopup; }
    QPushButton *Abbrechen() const { return m_abbrechen; }
    QPushButton *OK() const { return m_ok; }

    // Puts "<" + the chosen row's text + ">" in place of the selection (or
    // at the cursor) of template r, the cursor behind it.
    void URLPopup_Change(int r, int index);

    static QString ResFenstertitel();
    static QString ResNameText();
    static QString ResURLText();

protected:
    void done(int ergebnis) override;

private:
    WebFetchKonfigurieren();
    void BaueZeile(int r);
    void OK_Action();

    struct Zeile {
        QLabel *nameText = nullptr;
        QLineEdit *name = nullptr;
        QLabel *urlText = nullptr;
        QLineEdit *url = nullptr;
        QComboBox *urlPopup = nullptr;
        // The template's selection while it had the focus: the pop-up takes
        // the focus and the field forgets its selection then (not its cursor).
        int auswahlStart = -1;
        int auswahlLaenge = 0;
    };
    std::array<Zeile, Anzahl> m_zeilen;
    QPushButton *m_abbrechen = nullptr;
    QPushButton *m_ok = nullptr;
};
