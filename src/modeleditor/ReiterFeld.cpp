/*
 * Asks the current style where the tab panel's page contents lie, before the panel is shown.
 */
#include "ReiterFeld.h"

#include <QStyle>
#include <QStyleOptionTabWidgetFrame>

QRect ReiterFeld::SeitenBereich() const
{
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this);
}
