// A small turning wheel that shows a list is being filled; hidden until then.
#pragma once

#include <QTimer>
#include <QWidget>

class FortschrittsRad : public QWidget
{
    Q_OBJECT
public:
    explicit FortschrittsRad(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QTimer m_takt;
    int m_schritt = 0;
};
