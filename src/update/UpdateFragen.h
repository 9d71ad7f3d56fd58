// The offer of a new version: its release notes (or a fixed hint), and the
// choices Later, Deactivate (no automatic checks any more), Load (save the
// verified archive where the user chooses) and Install (replace the program).
// Every offer is a new window, shown modally by the version check.
#pragma once

#include "VersionsDatei.h"

#include <QDialog>
#include <QUrl>

#include <optional>

class QLabel;
class QPushButton;
class QTextEdit;
class QWidget;

class UpdateFragen : public QDialog
{
    Q_OBJECT
public:
    // installierbar: the program folder is ours to replace; without it the
    // offer has no Install button.
    explicit UpdateFragen(bool installierbar, QWidget *parent = nullptr);

    // The release notes; empty shows the fixed hint.
    void SetzeHinweis(const QString &hinweis);
    // What the archive must be and where it lies; without a checksum nothing
    // can be loaded.
    void SetzeArchiv(const std::optional<VersionsDatei::Pruefsumme> &summe, const QUrl &adresse);

    static QString ResFensterTitel();
    static QString ResText1();
    static QString ResText2();
    static QString ResDeaktivieren();
    static QString ResSpaeter();
    static QString ResLaden();
    static QString ResInstall();

    QLabel *UpdateHinweis() const { return m_updateHinweis; }
    QTextEdit *UpdateText() const { return m_updateText; }
    QPushButton *Spaeter() const { return m_spaeter; }
    QPushButton *Laden() const { return m_laden; }
    QPushButton *Deaktivieren() const { return m_deaktivieren; }
    QPushButton *Installieren() const { return m_installieren; }

    static constexpr QSize DesignGroesse{552, 180};

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void Spaeter_Action();
    void Laden_Action();
    void Deaktivieren_Action();
    void Installieren_Action();
    void StarteLaden(bool installieren, const QString &ziel);
    void DimButtons();
    // Text area and buttons keep their distance to the right and bottom edges.
    void Platziere();

    QWidget *m_icon = nullptr;
    QLabel *m_updateTitel = nullptr;
    QPushButton *m_spaeter = nullptr;
    QPushButton *m_laden = nullptr;
    QPushButton *m_deaktivieren = nullptr;
    QLabel *m_updateHinweis = nullptr;
    QPushButton *m_installieren = nullptr;
    QTextEdit *m_updateText = nullptr;
    std::optional<VersionsDatei::Pruefsumme> m_summe;
    QUrl m_adresse;
    bool m_installierbar;
    bool m_laedt = false;
};
