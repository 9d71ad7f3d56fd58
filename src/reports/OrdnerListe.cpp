#include "OrdnerListe.h"

#include "core/DoEvents.h"
#include "widgets/Fortschritt.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QStyledItemDelegate>

namespace {

class OrdnerDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (index.column() != 0) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const int tiefe = index.data(OrdnerListenModell::TiefeRolle).toInt();
        const int einzug = (tiefe + 1) * OrdnerListe::Einzug;
        // The row's background (and selection) under the indent too.
        QStyleOptionViewItem hinten = option;
        initStyleOption(&hinten, index);
        QStyle *stil = option.widget ? option.widget->style() : QApplication::style();
        stil->drawPrimitive(QStyle::PE_PanelItemViewItem, &hinten, painter, option.widget);
        if (index.data(OrdnerListenModell::OrdnerRolle).toBool()) {
            QStyleOption pfeil;
            pfeil.rect = QRect(option.rect.left() + tiefe * OrdnerListe::Einzug, option.rect.top(),
                               OrdnerListe::Einzug, option.rect.height());
            pfeil.palette = option.palette;
            pfeil.state = option.state;
            const bool offen = index.data(OrdnerListenModell::OffenRolle).toBool();
            stil->drawPrimitive(offen ? QStyle::PE_IndicatorArrowDown : QStyle::PE_IndicatorArrowRight, &pfeil,
                                painter, option.widget);
        }
        QStyleOptionViewItem text = option;
        text.rect.setLeft(option.rect.left() + einzug);
        text.backgroundBrush = Qt::NoBrush;
        QStyledItemDelegate::paint(painter, text, index);
    }
};

} // namespace

OrdnerListe::OrdnerListe(QWidget *parent) : QTableView(parent), m_modell(new OrdnerListenModell(this))
{
    setModel(m_modell);
    setItemDelegateForColumn(0, new OrdnerDelegate(this));
}

void OrdnerListe::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && index.column() == 0 && event->button() == Qt::LeftButton) {
        const int links = visualRect(index).left() + m_modell->ZeileAn(index.row()).tiefe * Einzug;
        const int x = event->position().toPoint().x();
        if (x >= links && x < links + Einzug && m_modell->ZeileAn(index.row()).ordner) {
            m_modell->Umschalten(index.row());
            return;
        }
    }
    QTableView::mousePressEvent(event);
}

void OrdnerListe::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid())
        m_modell->Umschalten(index.row());
    QTableView::mouseDoubleClickEvent(event);
}

void OrdnerListe::keyPressEvent(QKeyEvent *event)
{
    const int zeile = currentIndex().row();
    if (zeile >= 0 && (event->key() == Qt::Key_Right || event->key() == Qt::Key_Left)) {
        if (event->key() == Qt::Key_Right)
            m_modell->Oeffne(zeile);
        else
            m_modell->Schliesse(zeile);
        return;
    }
    QTableView::keyPressEvent(event);
}

void OrdnerListe::AlleOeffnen(const QString &hinweis)
{
    Fortschritt *fortschritt = Fortschritt::Fenster();
    fortschritt->show();
    fortschritt->SetzeStart(hinweis, 0);
    fortschritt->SetzeRefreshRate(1);
    // The rows an opening adds are walked next, so every level ends up open.
    for (int i = 0; i < m_modell->rowCount(); ++i) {
        m_modell->Oeffne(i);
        fortschritt->Bewege();
        DoEvents();
    }
    fortschritt->close();
}

void OrdnerListe::AlleSchliessen()
{
    for (int i = 0; i < m_modell->rowCount(); ++i)
        m_modell->Schliesse(i);
}
