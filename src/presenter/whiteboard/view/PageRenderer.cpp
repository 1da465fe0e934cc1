#include "presenter/whiteboard/view/PageRenderer.h"

#include "presenter/whiteboard/model/WhiteboardModel.h"
#include "presenter/whiteboard/page/model/WhiteboardPageModel.h"
#include "presenter/whiteboard/vo/WhiteboardShape.h"

#include <QPainter>

namespace {
void toUnits(QPainter &p, const QSize &size)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size.width() / double(WhiteboardModel::BLANK_WHITEBOARD_WIDTH),
            size.height() / double(WhiteboardModel::BLANK_WHITEBOARD_HEIGHT));
}
} // namespace

void PageRenderer::setPage(WhiteboardPageModel *page)
{
    m_page = page;
    m_valid = false;
}

void PageRenderer::setSize(const QSize &pixels)
{
    if (pixels == m_size)
        return;
    m_size = pixels;
    m_valid = false;
}

void PageRenderer::renderAll()
{
    m_valid = true;
    ++m_fullRenders;
    if (m_size.isEmpty())
        return;
    if (m_image.size() != m_size)
        m_image = QImage(m_size, QImage::Format_ARGB32_Premultiplied);
    m_image.fill(Qt::transparent);
    if (!m_page)
        return;
    QPainter p(&m_image);
    toUnits(p, m_size);
    for (const std::shared_ptr<WhiteboardShape> &s : m_page->shapes()) {
        if (s && s != m_overlay)
            s->draw(p);
    }
}

void PageRenderer::renderRegion(const QRectF &units)
{
    if (!m_page || m_image.isNull())
        return;
    QPainter p(&m_image);
    toUnits(p, m_size);
    p.setClipRect(units);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(units, Qt::transparent);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    for (const std::shared_ptr<WhiteboardShape> &s : m_page->shapes()) {
        if (s && s != m_overlay && !s->deleted && s->reach().intersects(units))
            s->draw(p);
    }
}

void PageRenderer::shapeChanged(const WhiteboardShape &shape, const QRectF &before)
{
    if (!m_valid)
        return; // the next paint draws everything anyway
    QRectF region = shape.reach();
    if (!before.isNull())
        region = region.united(before);
    renderRegion(region);
}

void PageRenderer::paint(QPainter &painter)
{
    if (!m_valid)
        renderAll();
    if (!m_image.isNull())
        painter.drawImage(QPointF(0, 0), m_image);
    if (m_overlay) {
        painter.save();
        toUnits(painter, m_size);
        m_overlay->draw(painter);
        painter.restore();
    }
}
