#include "shell/layout/ViewSlot.h"

ViewSlot::ViewSlot(QQuickItem *parent) : QQuickItem(parent) {}

ViewSlot::~ViewSlot()
{
    // The views belong to their models: taking the place down must leave them alive.
    if (m_view && m_view->parentItem() == this)
        m_view->setParentItem(nullptr);
}

QQuickItem *ViewSlot::view() const
{
    return m_view && m_view->parentItem() == this ? m_view.data() : nullptr;
}

void ViewSlot::setView(QQuickItem *view)
{
    if (view == m_view && (!view || view->parentItem() == this))
        return;
    disconnect(m_heightWatch);
    if (m_view && m_view->parentItem() == this)
        m_view->setParentItem(nullptr);
    m_view = view;
    if (m_view) {
        m_view->setParentItem(this);
        m_heightWatch = connect(m_view, &QQuickItem::heightChanged, this, &ViewSlot::followViewHeight);
    }
    fit();
    Q_EMIT viewChanged();
}

void ViewSlot::setFillHeight(bool fill)
{
    if (m_fillHeight == fill)
        return;
    m_fillHeight = fill;
    fit();
    Q_EMIT fillHeightChanged();
}

void ViewSlot::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    fit();
}

void ViewSlot::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickItem::itemChange(change, data);
    // A view taken into another place no longer stands here.
    if (change == ItemChildRemovedChange && data.item == m_view) {
        disconnect(m_heightWatch);
        m_view = nullptr;
        Q_EMIT viewChanged();
    }
}

void ViewSlot::fit()
{
    QQuickItem *placed = view();
    if (!placed) {
        if (!m_fillHeight)
            setImplicitHeight(0);
        return;
    }
    placed->setPosition(QPointF(0, 0));
    placed->setWidth(width());
    if (m_fillHeight)
        placed->setHeight(height());
    else
        setImplicitHeight(placed->height());
}

void ViewSlot::followViewHeight()
{
    if (!m_fillHeight && view())
        setImplicitHeight(m_view->height());
}
