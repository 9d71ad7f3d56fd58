// Beside a setting that is the user's own (a spooler command, a switch that
// decides what runs): the value the open collection still holds for it. A
// window never takes it on its own; the hint's button takes it into the
// field, and only the window's OK then stores it.
#pragma once

#include <QRect>
#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QWidget;

class SammlungsHinweis
{
public:
    // The label and its button in the parent, named name + "Sammlung" and
    // name + "Uebernehmen"; both hidden until Zeige finds a value to show.
    SammlungsHinweis(QWidget *parent, const QString &name, const QRect &text, const QRect &knopf,
                     std::function<void()> uebernehmen);

    // Shows the collection's value (as the window words it) while the
    // collection has one that differs from the field's; hides the hint
    // otherwise.
    void Zeige(const std::optional<QString> &sammlung, const QString &feld);
    void Zeige(const std::optional<bool> &sammlung, bool feld);
    void SetEnabled(bool an);

    QLabel *Text() const { return m_text; }
    QPushButton *Knopf() const { return m_knopf; }

    static QString ResSammlung();    // "Collection: ^1"
    static QString ResAn();          // "on"
    static QString ResAus();         // "off"
    static QString ResUebernehmen(); // "Use"

private:
    QLabel *m_text;
    QPushButton *m_knopf;
};
