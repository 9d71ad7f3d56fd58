// The three question dialogs: a caution question with the caller's texts, the
// confirmation before deleting, and the choice between the selected entries
// and the whole list for an export or printout. Each starts at its Cancel
// answer, so a dialog ended any other way answers Cancel.
#pragma once

#include "widgets/FrageDialog.h"

class CautionMeldung : public FrageDialog
{
    Q_OBJECT
public:
    explicit CautionMeldung(QWidget *parent = nullptr);

    void SetzeWert(const QString &text);
    void SetzeWert(const QString &text, const QString &title);
    void SetzeWert(const QString &text, const QString &title, const QString &okCaption, const QString &cancelCaption);
    bool GetOKGedrueckt() const { return m_okGedrueckt; }

    static QString ResHinweis();

private:
    QPushButton *m_ok;
    QPushButton *m_abbrechen;
    bool m_okGedrueckt = false;
};

class LoeschMeldung : public FrageDialog
{
    Q_OBJECT
public:
    explicit LoeschMeldung(QWidget *parent = nullptr);
    bool GetOKGedrueckt() const { return m_okGedrueckt; }

    static QString ResFensterTitel();
    static QString ResMeldung();

private:
    bool m_okGedrueckt = false;
};

class ExportMeldung : public FrageDialog
{
    Q_OBJECT
public:
    explicit ExportMeldung(QWidget *parent = nullptr);
    // 0 cancel, 1 the selected entries, 2 the whole list.
    int GetStatus() const { return m_rueckgabeStatus; }

    static QString ResFensterTitel();
    static QString ResMeldung();
    static QString ResMarkierte();
    static QString ResListe();

private:
    int m_rueckgabeStatus = 0;
};
