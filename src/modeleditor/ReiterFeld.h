// The tab panel of the model editor: six pages whose controls are laid out in
// window coordinates, so it tells where its pages begin before it is shown.
#pragma once

#include <QTabWidget>

class ReiterFeld : public QTabWidget
{
    Q_OBJECT
public:
    using QTabWidget::QTabWidget;

    // The pages' area in the panel's own coordinates, as the style lays it out.
    QRect SeitenBereich() const;
};
