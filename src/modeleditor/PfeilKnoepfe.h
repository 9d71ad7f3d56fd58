// Up-down arrows beside a count field: a press on the upper half reports Up,
// on the lower half Down. They take no keyboard focus.
#pragma once

#include <QWidget>

class PfeilKnoepfe : public QWidget
{
    Q_OBJECT
public:
    explicit PfeilKnoepfe(QWidget *parent = nullptr);

Q_SIGNALS:
    void Hoch();
    void Runter();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int m_gedrueckt = 0; // 1 upper, -1 lower arrow
};
