// Shared fixture of the widget tests: in-memory settings, fixed formats, a
// recording Window menu and dialog stand-ins that never block.
#pragma once

#include "widgets/DialogDienst.h"
#include "widgets/FensterMenue.h"
#include "core/FormatEinstellungen.h"
#include "widgets/SpeicherEinstellungen.h"

#include <QPrinter>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

class MenueProtokoll : public FensterMenue
{
public:
    void FensterMenueAdd(const QString &title) override { eintraege.append(title); }
    void FensterMenueDelete(const QString &title) override
    {
        for (int i = 0; i < eintraege.size(); ++i)
            if (eintraege[i].compare(title, Qt::CaseInsensitive) == 0) {
                eintraege.removeAt(i);
                return;
            }
    }
    void AktualisiereMenues() override { ++aktualisiert; }

    QStringList eintraege;
    int aktualisiert = 0;
};

class DialogAttrappe : public DialogDienst
{
public:
    QMessageBox::StandardButton Meldung(QWidget *, QMessageBox::Icon, const QString &, const QString &text,
                                        QMessageBox::StandardButtons) override
    {
        meldungen.append(text);
        return QMessageBox::Ok;
    }
    QString DateiOeffnen(QWidget *, const QString &, const QString &, const QString &filter) override
    {
        oeffnenFilter = filter;
        return datei;
    }
    QString DateiSichern(QWidget *, const QString &, const QString &, const QString &) override { return datei; }
    QString OrdnerWaehlen(QWidget *, const QString &, const QString &) override { return datei; }
    std::optional<QColor> FarbeWaehlen(QWidget *, const QColor &start, const QString &prompt) override
    {
        farbStart = start;
        farbPrompt = prompt;
        return farbe;
    }

    // The page setup answers seitenAntwort, and refuses a printer that is
    // not a system printer as Qt's does (no printer installed); the print
    // dialog answers druckAntwort and sends the job to druckDatei (a PDF)
    // with the page range von to bis (0: all pages).
    bool SeiteEinrichten(QWidget *, QPrinter &printer) override
    {
        ++seitenDialoge;
        return seitenAntwort && printer.outputFormat() == QPrinter::NativeFormat;
    }
    bool Drucken(QWidget *, QPrinter &printer) override
    {
        ++druckDialoge;
        if (!druckDatei.isEmpty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(druckDatei);
        }
        if (bis > 0) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(von, bis);
        }
        return druckAntwort;
    }

    QStringList meldungen;
    QString datei;
    QString oeffnenFilter; // the name filters of the last open dialog, joined by ";;"
    bool seitenAntwort = true;
    bool druckAntwort = true;
    QString druckDatei;
    int von = 0;
    int bis = 0;
    int seitenDialoge = 0;
    int druckDialoge = 0;
    std::optional<QColor> farbe;
    QColor farbStart;
    QString farbPrompt;
};

// Format settings of a test's own while it lives; the ones before afterwards.
class EigeneFormate : public StandardFormate
{
public:
    EigeneFormate() : m_vorher(AktiveFormatEinstellungen()) { SetzeFormatEinstellungen(this); }
    ~EigeneFormate() override { SetzeFormatEinstellungen(m_vorher); }

private:
    FormatEinstellungen *m_vorher;
};

class WidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WidgetDienste::SetzeEinstellungen(&einstellungen);
        WidgetDienste::SetzeMenue(&menue);
        WidgetDienste::SetzeDialoge(&dialoge);
        // day.month.year, amounts with "." decimals and "," thousands, 2 decimals
        formate.trenn = QStringLiteral(".");
        formate.tausender = QStringLiteral(",");
        SetzeFormatEinstellungen(&formate);
    }
    void TearDown() override
    {
        WidgetDienste::SetzeEinstellungen(nullptr);
        WidgetDienste::SetzeMenue(nullptr);
        WidgetDienste::SetzeDialoge(nullptr);
        SetzeFormatEinstellungen(nullptr);
    }

    StandardFormate formate;
    SpeicherEinstellungen einstellungen;
    MenueProtokoll menue;
    DialogAttrappe dialoge;
};

// Runs the action once the next modal loop has started (a dialog's exec()).
inline void WennModal(std::function<void()> action)
{
    QTimer::singleShot(0, std::move(action));
}
