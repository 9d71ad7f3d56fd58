/*
 * Creates a label and a button as children of parent; the parent owns and deletes them. Both stay
 * hidden until Zeige gets a collection value that differs from the field's. Zeige then shows
 * "Collection: ^1" with the value, cut to the label's width and whole in the tooltips. The bool
 * overload turns both values into the localised on/off words and goes through the same comparison.
 * The button runs the given callback.
 */
#include "SammlungsHinweis.h"

#include "core/Lokalisierung.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

SammlungsHinweis::SammlungsHinweis(QWidget *parent, const QString &name, const QRect &text, const QRect &knopf,
                                   std::function<void()> uebernehmen)
    : m_text(new QLabel(parent))
    , m_knopf(new QPushButton(ResUebernehmen(), parent))
{
    m_text->setObjectName(name + QStringLiteral("Sammlung"));
    m_text->setGeometry(text);
    m_knopf->setObjectName(name + QStringLiteral("Uebernehmen"));
    m_knopf->setGeometry(knopf);
    m_knopf->setAutoDefault(false);
    m_knopf->setAccessibleName(ResUebernehmen());
    // The button is the connection's context, so the callback is dropped when the button is
    // destroyed.
    QObject::connect(m_knopf, &QPushButton::clicked, m_knopf, std::move(uebernehmen));
    m_text->hide();
    m_knopf->hide();
}

void SammlungsHinweis::Zeige(const std::optional<QString> &sammlung, const QString &feld)
{
    // For example, collection "lpr" against field "lpr" hides the hint, and a missing collection
    // value hides it too.
    const bool zeigen = sammlung && *sammlung != feld;
    m_text->setVisible(zeigen);
    m_knopf->setVisible(zeigen);
    if (!zeigen)
        return;
    // A long command is cut to the label; its tip shows it whole.
    // A command's own "^1" and "^2" stay as they are.
    const QString ganz = ResSammlung().replace(QStringLiteral("^1"), *sammlung);
    // Elided to the label's width at this moment; a later resize does not redo it.
    m_text->setText(m_text->fontMetrics().elidedText(ganz, Qt::ElideRight, m_text->contentsRect().width()));
    m_text->setToolTip(ganz);
    m_knopf->setToolTip(ganz);
}

void SammlungsHinweis::Zeige(const std::optional<bool> &sammlung, bool feld)
{
    if (sammlung)
        Zeige(std::optional<QString>(*sammlung ? ResAn() : ResAus()), feld ? ResAn() : ResAus());
    else
        Zeige(std::optional<QString>(), QString());
}

void SammlungsHinweis::SetEnabled(bool an)
{
    m_text->setEnabled(an);
    m_knopf->setEnabled(an);
}

#define MQ_TEXT(name, text) \
    QString SammlungsHinweis::name() \
    { \
        return Lokalisiert("SammlungsHinweis." #name, QStringLiteral(text)); \
    }
MQ_TEXT(ResSammlung, "Collection: ^1")
MQ_TEXT(ResAn, "on")
MQ_TEXT(ResAus, "off")
MQ_TEXT(ResUebernehmen, "Use")
#undef MQ_TEXT
