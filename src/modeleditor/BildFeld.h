// The picture canvas of the model editor: it paints through its owner, who
// draws the shown picture or an empty frame.
#pragma once

#include <QWidget>

#include <functional>

class BildFeld : public QWidget
{
    Q_OBJECT
public:
    using Maler = std::function<void(QPainter &painter, const QRect &bereich)>;

    explicit BildFeld(QWidget *parent = nullptr);
    void SetzeMaler(Maler maler) { m_maler = std::move(maler); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Maler m_maler;
};
