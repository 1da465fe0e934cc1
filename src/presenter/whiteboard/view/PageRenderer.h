#pragma once

#include <QImage>
#include <QPointer>
#include <QRectF>
#include <memory>

class QPainter;
class WhiteboardPageModel;
class WhiteboardShape;

/// Paints a whiteboard page with QPainter into a cached image of the panel's pixel size. The
/// whole page is drawn once (a new page, a new size, a reset); after that a changed shape only
/// redraws the shapes under its old and new box, and a repaint is a copy of the image. The shape
/// in progress is drawn over the image, never into it.
class PageRenderer
{
public:
    void setPage(WhiteboardPageModel *page);
    void setSize(const QSize &pixels);
    /// The next paint draws the whole page again.
    void invalidate() { m_valid = false; }
    /// A shape in a slot changed; before is the box of the shape it replaced (empty for none).
    void shapeChanged(const WhiteboardShape &shape, const QRectF &before);
    /// The shape being drawn, painted on top of the cached page.
    void setOverlay(std::shared_ptr<WhiteboardShape> shape) { m_overlay = std::move(shape); }
    /// Paints the page at the renderer's size.
    void paint(QPainter &painter);
    const QImage &image() const { return m_image; }
    /// How many times the whole page was drawn.
    int fullRenders() const { return m_fullRenders; }

private:
    void renderAll();
    void renderRegion(const QRectF &units);

    QPointer<WhiteboardPageModel> m_page;
    QImage m_image;
    QSize m_size;
    bool m_valid = false;
    std::shared_ptr<WhiteboardShape> m_overlay;
    int m_fullRenders = 0;
};
