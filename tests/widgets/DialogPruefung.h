// Checks every designed dialog shares: no label or button text clipped in its
// designed geometry, the name a screen reader reads for each field, and (with
// MQ_SCREENSHOT_DIR set) a picture of it.
#pragma once

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

#include <utility>

inline void PruefeKeinTextAbgeschnitten(QWidget *dialog)
{
    const auto labels = dialog->findChildren<QLabel *>();
    for (const QLabel *label : labels) {
        if (label->text().isEmpty() || !label->isVisibleTo(dialog))
            continue;
        const QRect area = label->contentsRect();
        if (label->wordWrap()) {
            EXPECT_LE(label->heightForWidth(area.width()), area.height()) << label->text().toStdString();
        } else {
            const QSize need = label->fontMetrics().size(0, label->text());
            EXPECT_LE(need.width(), area.width()) << label->text().toStdString();
            EXPECT_LE(need.height(), area.height() + 2) << label->text().toStdString();
        }
    }
    const auto buttons = dialog->findChildren<QAbstractButton *>();
    for (const QAbstractButton *button : buttons) {
        if (button->text().isEmpty() || !button->isVisibleTo(dialog))
            continue;
        const int need = button->fontMetrics().horizontalAdvance(button->text());
        EXPECT_LE(need, button->width() - 4) << button->text().toStdString();
    }
}

// Every picture a label shows stands whole inside the label, and the label
// inside the window.
inline void PruefeBilderGanz(QWidget *fenster)
{
    const auto labels = fenster->findChildren<QLabel *>();
    for (const QLabel *label : labels) {
        const QPixmap bild = label->pixmap();
        if (bild.isNull() || !label->isVisibleTo(fenster))
            continue;
        const QSize noetig = bild.deviceIndependentSize().toSize();
        EXPECT_GE(label->contentsRect().width(), noetig.width()) << label->objectName().toStdString();
        EXPECT_GE(label->contentsRect().height(), noetig.height()) << label->objectName().toStdString();
        const QRect ort(label->mapTo(fenster, QPoint(0, 0)), label->size());
        EXPECT_TRUE(fenster->rect().contains(ort)) << label->objectName().toStdString();
    }
}

// The name a screen reader reads for a field. A pop-up's accessible name on
// Linux is its shown row; readers take its name from the first label it is
// labelled by.
inline QString GelesenerName(QWidget *feld)
{
    QAccessibleInterface *schnittstelle = QAccessible::queryAccessibleInterface(feld);
    if (!schnittstelle)
        return {};
    if (!qobject_cast<QComboBox *>(feld))
        return schnittstelle->text(QAccessible::Name);
    const auto labels = schnittstelle->relations(QAccessible::Label);
    return labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
}

// Each field of the table (by object name) is read by its expected name.
inline void PruefeGeleseneNamen(QWidget *dialog, std::initializer_list<std::pair<const char *, const char16_t *>> felder)
{
    for (const auto &[name, erwartet] : felder) {
        auto *feld = dialog->findChild<QWidget *>(QString::fromLatin1(name));
        ASSERT_TRUE(feld) << name;
        EXPECT_EQ(GelesenerName(feld), QString::fromUtf16(erwartet)) << name;
    }
}

inline void SpeichereBildschirmfoto(QWidget *dialog, const QString &name)
{
    const QString dir = qEnvironmentVariable("MQ_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    dialog->grab().save(dir + u'/' + name + QStringLiteral(".png"));
}
