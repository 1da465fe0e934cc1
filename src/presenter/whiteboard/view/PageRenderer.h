#pragma once

#include "presenter/whiteboard/view/ShapeGrid.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class ShapePicture;
class ShapePictureMaker;
class WhiteboardPageModel;
class WhiteboardShape;

/// Paints a whiteboard page with QPainter into a cached image of the panel's pixel size. Each
/// shape is rasterized once into a picture of its own (ShapePicture) and the image is the
/// pictures laid over each other in slot order. The whole page is drawn once (a new page, a new
/// size, a reset) on worker threads: they make the pictures, then lay them over the image tile by
/// tile. Drawn aside, the whole draw leaves the GUI thread free: the view shows the last picture
/// until the tiles land, and a change arriving meanwhile is mended into the new picture when it
/// lands. After that a change rasterizes its one shape again; an added shape that nothing later
/// covers is laid over the image, and any other change lays again the pictures under the shape's
/// old and new place; either way the image is the same, pixel for pixel, as a whole redraw. The
/// shape in progress is drawn over the image, never into it.
class PageRenderer
{
public:
    /// The tiles of a whole draw, in pixels.
    static constexpr int kTileWidth = 320;
    static constexpr int kTileHeight = 240;

    PageRenderer();
    ~PageRenderer();
    PageRenderer(const PageRenderer &) = delete;
    PageRenderer &operator=(const PageRenderer &) = delete;

    void setPage(WhiteboardPageModel *page);
    void setSize(const QSize &pixels);
    /// The next paint draws the whole page again.
    void invalidate();
    /// Whole draws run aside from the painting thread; landed is called on the renderer's thread
    /// when one has landed (the view repaints then). Without it a paint waits for its whole draw.
    void drawAside(std::function<void()> landed) { m_landed = std::move(landed); }
    /// Whether a whole draw is on its way.
    bool drawing() const { return bool(m_draw); }
    /// Waits for the whole draw on its way, or makes it now, and lands it.
    void settle();
    /// The shape in a slot changed, was added or erased; before is where the shape it replaced
    /// could paint, in page units (null for none). Returns the image pixels that changed.
    QRect shapeChanged(const WhiteboardShape &shape, const QRectF &before);
    /// Editors on the panel show the texts of the text boxes: the image keeps their outlines only.
    void setTextsInEditors(bool inEditors) { m_textsInEditors = inEditors; }
    /// The shape being drawn, painted on top of the cached page.
    void setOverlay(std::shared_ptr<WhiteboardShape> shape) { m_overlay = std::move(shape); }
    /// Paints the page at the renderer's size; with a dirty rectangle only the image pixels in it
    /// are copied (the overlay is drawn whole).
    void paint(QPainter &painter, const QRect &dirty = QRect());
    const QImage &image() const { return m_image; }
    /// Draws every shape of the page in slot order into a cleared image, as a whole redraw does.
    static void renderWhole(const WhiteboardPageModel *page, QImage &image, const WhiteboardShape *skip = nullptr,
                            bool textsInEditors = false);
    /// The same picture, drawn in tiles of that size on worker threads.
    static void renderTiled(const WhiteboardPageModel *page, QImage &image, const QSize &tile,
                            const WhiteboardShape *skip = nullptr, bool textsInEditors = false);
    /// Where a shape may leave paint in an image of that size, in whole pixels; empty for none.
    static QRect pixelsOf(const WhiteboardShape &shape, const QSize &pixels);

    /// How many times the whole page was drawn.
    int fullRenders() const { return m_fullRenders; }
    /// How many changes were mended by drawing over the image, and by redrawing a region.
    int overdraws() const { return m_overdraws; }
    int regionRenders() const { return m_regionRenders; }
    /// What the shapes' pictures keep, in bytes.
    size_t pictureBytes() const;

private:
    struct WholeDraw;
    struct Missed
    {
        int slot;
        QRectF before;
    };
    void startDraw(bool aside);
    void copyAside(const std::shared_ptr<WholeDraw> &draw);
    void land(const std::shared_ptr<WholeDraw> &draw);
    void dropDraw();
    void renderAll();
    void file(int slot);
    void picture(int slot);
    bool looksAlike(const WhiteboardShape &a, const WhiteboardShape &b) const;

    QPointer<WhiteboardPageModel> m_page;
    QImage m_image;
    QSize m_size;
    ShapeGrid m_grid;
    std::vector<std::shared_ptr<WhiteboardShape>> m_filed;
    std::vector<std::shared_ptr<const ShapePicture>> m_pictures; // of the shapes filed
    std::unique_ptr<ShapePictureMaker> m_maker;
    bool m_valid = false;
    bool m_textsInEditors = false;
    std::shared_ptr<WhiteboardShape> m_overlay;
    int m_fullRenders = 0;
    int m_overdraws = 0;
    int m_regionRenders = 0;
    // The whole draw on its way, the changes that came meanwhile, and every draw still running
    // (dropped ones too), which the renderer outwaits.
    std::shared_ptr<WholeDraw> m_draw;
    std::vector<Missed> m_missed;
    std::vector<std::shared_ptr<WholeDraw>> m_running;
    std::function<void()> m_landed;
    QObject m_context; // where a landing draw is delivered
};
