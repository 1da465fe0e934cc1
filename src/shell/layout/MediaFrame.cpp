#include "shell/layout/MediaFrame.h"

#include "core/util/Scheduler.h"
#include "shell/layout/LayoutGeometry.h"

MediaFrame::MediaFrame(QQuickItem *parent) : QQuickItem(parent) {}

void MediaFrame::setPanel(QQuickItem *panel)
{
    if (m_panel == panel)
        return;
    m_panel = panel;
    if (m_panel && m_panel->parentItem() != this)
        m_panel->setParentItem(this);
    if (window())
        fit();
    Q_EMIT panelChanged();
}

void MediaFrame::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (m_initialHeight == 0 && newGeometry.width() > 0) {
        m_initialHeight = LayoutGeometry::mediaFrameHeight(newGeometry.width());
        Q_EMIT initialHeightChanged();
    }
    if (newGeometry.size() != oldGeometry.size())
        scheduleFit();
}

void MediaFrame::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickItem::itemChange(change, data);
    // Added to the stage: fit at once, so the panel never shows at a stale size.
    if (change == ItemSceneChange && data.window)
        fit();
}

void MediaFrame::scheduleFit()
{
    if (m_fitPending)
        return;
    m_fitPending = true;
    QPointer<MediaFrame> self(this);
    Scheduler::instance().callLater([self] {
        if (!self)
            return;
        self->m_fitPending = false;
        self->fit();
    });
}

void MediaFrame::fit()
{
    if (!m_panel)
        return;
    const QSizeF size = LayoutGeometry::fitMediaPanel(QSizeF(width(), height()));
    m_panel->setSize(size);
    m_panel->setPosition(QPointF((width() - size.width()) / 2, 0));
    Q_EMIT fitted();
}
