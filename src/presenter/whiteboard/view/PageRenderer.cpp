#include "presenter/whiteboard/view/PageRenderer.h"

#include "presenter/whiteboard/model/WhiteboardModel.h"
#include "presenter/whiteboard/page/model/WhiteboardPageModel.h"
#include "presenter/whiteboard/view/ShapePicture.h"
#include "presenter/whiteboard/vo/Text.h"

#include <QPainter>
#include <QThreadPool>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <limits>
#include <mutex>

namespace {
/// Clears a rectangle of a premultiplied image to transparent.
void clear(uchar *bits, qsizetype bytesPerLine, const QRect &rect)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        std::memset(bits + y * bytesPerLine + rect.left() * 4, 0, size_t(rect.width()) * 4);
}
} // namespace

/// One whole draw of a page: copies of its shapes by slot, made on the page's thread, the grid of
/// their pixels, their pictures and the tiles. Any thread that joins makes pictures, a few shapes
/// at a time; the one that makes the last opens the tiles, which the pool's threads and a thread
/// waiting for the draw then lay out one at a time. The first to join files the copies in the
/// grid, the last tile done finishes the draw.
struct PageRenderer::WholeDraw
{
    static constexpr int kShapesPerTurn = 32;

    std::vector<std::shared_ptr<WhiteboardShape>> shapes;
    size_t copied = 0;
    ShapeGrid grid;
    std::vector<std::shared_ptr<const ShapePicture>> pictures;
    QSize size;
    QSize tileSize;
    bool textsInEditors = false;
    QImage image;
    uchar *bits = nullptr;
    qsizetype bytesPerLine = 0;
    std::vector<QRect> tiles;
    std::once_flag prepared;
    int turns = 0;
    std::atomic<int> nextTurn{0};
    std::atomic<int> turnsLeft{0};
    std::atomic<bool> tilesOpen{false}; // set under lock
    std::atomic<int> next{0};
    std::atomic<int> left{0};
    std::atomic<bool> cancelled{false};
    std::function<void()> finished; // called by the thread that finishes the last tile
    std::mutex lock;
    std::condition_variable done;
    bool over = false;

    WholeDraw(const QSize &pixels, const QSize &tile, bool texts) : size(pixels), tileSize(tile), textsInEditors(texts)
    {
    }

    /// Copies up to budget more of the page's shapes; true once every slot is copied.
    bool copyFrom(const WhiteboardPageModel *page, const WhiteboardShape *skip, size_t budget)
    {
        if (!page)
            return true;
        const WhiteboardPageModel::ShapeList &list = page->shapes();
        // A slot added after its turn came is mended in when the picture lands.
        if (shapes.size() < list.size())
            shapes.resize(list.size());
        const size_t end = std::min(list.size(), copied + budget);
        for (; copied < end; ++copied) {
            const std::shared_ptr<WhiteboardShape> &s = list[copied];
            if (s && s.get() != skip)
                shapes[copied] = s->clone();
        }
        return copied >= list.size();
    }

    /// The grid, the image and the tiles; made once, by the first thread to draw.
    void prepare()
    {
        grid.reset(size);
        for (size_t slot = 0; slot < shapes.size(); ++slot)
            if (shapes[slot])
                grid.place(int(slot), pixelsOf(*shapes[slot], size));
        image = QImage(size, QImage::Format_ARGB32_Premultiplied);
        bits = image.isNull() ? nullptr : image.bits();
        bytesPerLine = image.bytesPerLine();
        const int w = std::max(1, tileSize.width());
        const int h = std::max(1, tileSize.height());
        for (int y = 0; bits && y < size.height(); y += h)
            for (int x = 0; x < size.width(); x += w)
                tiles.push_back(QRect(x, y, std::min(w, size.width() - x), std::min(h, size.height() - y)));
        pictures.resize(shapes.size());
        turns = bits ? int((shapes.size() + kShapesPerTurn - 1) / kShapesPerTurn) : 0;
        turnsLeft = turns;
        tilesOpen = turns == 0;
        left = int(tiles.size());
        if (tiles.empty())
            finish();
    }

    /// Makes pictures until none is left; the thread that makes the last opens the tiles. No
    /// thread waits here for another: the painters themselves may hand work to the pool.
    void work()
    {
        std::call_once(prepared, [this] { prepare(); });
        {
            std::unique_ptr<ShapePictureMaker> maker;
            for (int t = nextTurn++; t < turns; t = nextTurn++) {
                if (!cancelled) {
                    if (!maker)
                        maker = std::make_unique<ShapePictureMaker>(size, textsInEditors);
                    const size_t end = std::min(shapes.size(), size_t(t + 1) * kShapesPerTurn);
                    for (size_t slot = size_t(t) * kShapesPerTurn; slot < end; ++slot)
                        if (shapes[slot])
                            pictures[slot] = maker->make(*shapes[slot]);
                }
                if (--turnsLeft == 0)
                    openTiles();
            }
        }
        if (tilesOpen)
            drawTiles();
    }

    /// Every picture is made: the tiles go to the pool and to whoever is drawing.
    void openTiles()
    {
        {
            const std::lock_guard<std::mutex> hold(lock);
            tilesOpen = true;
            done.notify_all();
        }
        if (const std::shared_ptr<WholeDraw> me = self.lock()) {
            QThreadPool *pool = QThreadPool::globalInstance();
            const int helpers = std::min(int(tiles.size()), pool->maxThreadCount()) - 1;
            for (int i = 0; i < helpers; ++i)
                pool->start([me] { me->drawTiles(); });
        }
    }

    void drawTiles()
    {
        for (int t = next++; t < int(tiles.size()); t = next++) {
            if (!cancelled)
                drawTile(tiles[size_t(t)]);
            if (--left == 0)
                finish();
        }
    }

    void drawTile(const QRect &tile)
    {
        clear(bits, bytesPerLine, tile);
        for (int slot : grid.slotsMeeting(tile))
            if (const std::shared_ptr<const ShapePicture> &picture = pictures[size_t(slot)])
                picture->drawOver(bits, bytesPerLine, tile);
    }

    void finish()
    {
        if (finished)
            finished();
        const std::lock_guard<std::mutex> hold(lock);
        over = true;
        done.notify_all();
    }

    /// Joins the drawing, then waits for the pictures and tiles others still draw.
    void wait()
    {
        work();
        {
            std::unique_lock<std::mutex> hold(lock);
            done.wait(hold, [this] { return tilesOpen || over; });
        }
        drawTiles();
        std::unique_lock<std::mutex> hold(lock);
        done.wait(hold, [this] { return over; });
    }

    /// Hands the pictures to worker threads; the caller may join with wait().
    void launch(const std::shared_ptr<WholeDraw> &me, int helpers)
    {
        launched = true;
        self = me;
        QThreadPool *pool = QThreadPool::globalInstance();
        for (int i = 0; i < helpers; ++i)
            pool->start([me] { me->work(); });
    }
    bool launched = false;
    std::weak_ptr<WholeDraw> self;
};

PageRenderer::PageRenderer() = default;

PageRenderer::~PageRenderer()
{
    // A running draw reads its own copies only, but it still reports to this renderer.
    for (const std::shared_ptr<WholeDraw> &draw : m_running) {
        draw->cancelled = true;
        draw->wait();
    }
}

void PageRenderer::setPage(WhiteboardPageModel *page)
{
    m_page = page;
    invalidate();
}

void PageRenderer::setSize(const QSize &pixels)
{
    if (pixels == m_size)
        return;
    m_size = pixels;
    invalidate();
}

void PageRenderer::invalidate()
{
    m_valid = false;
    dropDraw();
}

void PageRenderer::dropDraw()
{
    if (!m_draw)
        return;
    m_draw->cancelled = true;
    if (!m_draw->launched) // still copying on this thread: nothing else holds it
        m_running.erase(std::remove(m_running.begin(), m_running.end(), m_draw), m_running.end());
    m_draw.reset();
    m_missed.clear();
}

QRect PageRenderer::pixelsOf(const WhiteboardShape &shape, const QSize &pixels)
{
    return ShapePictureMaker::pixelsOf(shape, pixels);
}

void PageRenderer::renderWhole(const WhiteboardPageModel *page, QImage &image, const WhiteboardShape *skip,
                               bool textsInEditors)
{
    image.fill(Qt::transparent);
    if (!page || image.isNull())
        return;
    ShapePictureMaker maker(image.size(), textsInEditors);
    for (const std::shared_ptr<WhiteboardShape> &s : page->shapes()) {
        if (!s || s.get() == skip)
            continue;
        if (const std::shared_ptr<const ShapePicture> picture = maker.make(*s))
            picture->drawOver(image, image.rect());
    }
}

void PageRenderer::file(int slot)
{
    const WhiteboardPageModel::ShapeList &shapes = m_page->shapes();
    std::shared_ptr<WhiteboardShape> s = slot < int(shapes.size()) ? shapes[size_t(slot)] : nullptr;
    if (s == m_overlay)
        s.reset();
    m_grid.place(slot, s ? pixelsOf(*s, m_size) : QRect());
    if (slot >= int(m_filed.size())) {
        m_filed.resize(size_t(slot) + 1);
        m_pictures.resize(size_t(slot) + 1);
    }
    m_filed[size_t(slot)] = std::move(s);
}

void PageRenderer::picture(int slot)
{
    const std::shared_ptr<WhiteboardShape> &s = m_filed[size_t(slot)];
    if (!m_maker || m_maker->size() != m_size || m_maker->textsInEditors() != m_textsInEditors)
        m_maker = std::make_unique<ShapePictureMaker>(m_size, m_textsInEditors);
    m_pictures[size_t(slot)] = s ? m_maker->make(*s) : nullptr;
}

bool PageRenderer::looksAlike(const WhiteboardShape &a, const WhiteboardShape &b) const
{
    if (a.type != b.type || a.deleted != b.deleted)
        return false;
    QVariantMap ra = a.toRecord(), rb = b.toRecord();
    // What no drawing reads; under an editor a text box draws its outline alone.
    QStringList unread{QStringLiteral("selected"), QStringLiteral("updated"),   QStringLiteral("id"),
                       QStringLiteral("index"),    QStringLiteral("posStartX"), QStringLiteral("posStartY"),
                       QStringLiteral("posEndX"),  QStringLiteral("posEndY")};
    if (m_textsInEditors && dynamic_cast<const Text *>(&a))
        unread << QStringLiteral("text") << QStringLiteral("isFinal") << QStringLiteral("textColour")
               << QStringLiteral("textFont") << QStringLiteral("textFontSize") << QStringLiteral("textFontBold")
               << QStringLiteral("textFontItalic") << QStringLiteral("textFontUnderline");
    for (const QString &key : unread) {
        ra.remove(key);
        rb.remove(key);
    }
    return ra == rb;
}

void PageRenderer::renderTiled(const WhiteboardPageModel *page, QImage &image, const QSize &tile,
                               const WhiteboardShape *skip, bool textsInEditors)
{
    if (image.isNull())
        return;
    auto draw = std::make_shared<WholeDraw>(image.size(), tile, textsInEditors);
    draw->copyFrom(page, skip, std::numeric_limits<size_t>::max());
    draw->launch(draw, QThreadPool::globalInstance()->maxThreadCount());
    draw->wait();
    image = std::move(draw->image);
}

namespace {
// Shapes copied per turn of the event loop while a draw aside starts: a few milliseconds.
constexpr size_t kCopiesPerTurn = 4000;
} // namespace

void PageRenderer::startDraw(bool aside)
{
    m_missed.clear();
    m_draw = std::make_shared<WholeDraw>(m_size, QSize(kTileWidth, kTileHeight), m_textsInEditors);
    m_running.push_back(m_draw);
    if (!aside) {
        m_draw->copyFrom(m_page, m_overlay.get(), std::numeric_limits<size_t>::max());
        m_draw->launch(m_draw, QThreadPool::globalInstance()->maxThreadCount());
        return;
    }
    std::weak_ptr<WholeDraw> weak = m_draw;
    m_draw->finished = [this, weak] {
        // Delivered on the renderer's thread; the renderer outwaits every running draw.
        QMetaObject::invokeMethod(
            &m_context,
            [this, weak] {
                if (std::shared_ptr<WholeDraw> draw = weak.lock())
                    land(draw);
            },
            Qt::QueuedConnection);
    };
    copyAside(m_draw);
}

void PageRenderer::copyAside(const std::shared_ptr<WholeDraw> &draw)
{
    if (draw != m_draw)
        return; // dropped; its wait in the destructor or its landing ends it
    if (!draw->copyFrom(m_page, m_overlay.get(), kCopiesPerTurn)) {
        std::weak_ptr<WholeDraw> weak = draw;
        QMetaObject::invokeMethod(
            &m_context,
            [this, weak] {
                if (std::shared_ptr<WholeDraw> d = weak.lock())
                    copyAside(d);
            },
            Qt::QueuedConnection);
        return;
    }
    draw->launch(draw, QThreadPool::globalInstance()->maxThreadCount());
}

void PageRenderer::land(const std::shared_ptr<WholeDraw> &draw)
{
    {
        // The draw has ended once its last tile is done.
        std::unique_lock<std::mutex> hold(draw->lock);
        draw->done.wait(hold, [&] { return draw->over; });
    }
    m_running.erase(std::remove(m_running.begin(), m_running.end(), draw), m_running.end());
    if (draw != m_draw)
        return; // dropped: the page, its size or its look changed since
    m_draw.reset();
    m_valid = true;
    ++m_fullRenders;
    m_image = std::move(draw->image); // not shared: the first mend does not copy it
    m_grid = std::move(draw->grid);
    // What the image shows for each slot: the copies drawn, which nothing changes in place.
    m_filed = std::move(draw->shapes);
    m_pictures = std::move(draw->pictures);
    m_pictures.resize(m_filed.size());
    std::vector<Missed> missed;
    missed.swap(m_missed);
    if (m_page) {
        const WhiteboardPageModel::ShapeList &shapes = m_page->shapes();
        for (const Missed &m : missed) {
            if (m.slot >= 0 && m.slot < int(shapes.size()) && shapes[size_t(m.slot)])
                shapeChanged(*shapes[size_t(m.slot)], m.before);
        }
    }
    if (m_landed)
        m_landed();
}

size_t PageRenderer::pictureBytes() const
{
    size_t bytes = 0;
    for (const std::shared_ptr<const ShapePicture> &p : m_pictures)
        bytes += p ? p->bytes() : 0;
    return bytes;
}

void PageRenderer::settle()
{
    if (m_draw) {
        const std::shared_ptr<WholeDraw> draw = m_draw;
        draw->wait();
        land(draw);
    } else if (!m_valid) {
        renderAll();
    }
}

void PageRenderer::renderAll()
{
    if (m_size.isEmpty() || !m_page) {
        dropDraw();
        m_valid = true;
        ++m_fullRenders;
        m_grid.reset(m_size);
        m_filed.clear();
        m_pictures.clear();
        if (!m_size.isEmpty()) {
            if (m_image.size() != m_size)
                m_image = QImage(m_size, QImage::Format_ARGB32_Premultiplied);
            m_image.fill(Qt::transparent);
        } else {
            m_image = QImage();
        }
        return;
    }
    startDraw(false);
    const std::shared_ptr<WholeDraw> draw = m_draw;
    draw->wait();
    land(draw);
}

QRect PageRenderer::shapeChanged(const WhiteboardShape &shape, const QRectF &before)
{
    if (m_draw) {
        // The picture on its way shows the page as it was; the change is mended into it there.
        m_missed.push_back({shape.index, before});
        return {};
    }
    if (!m_valid || !m_page || m_image.isNull())
        return {}; // the next paint draws everything anyway
    const WhiteboardPageModel::ShapeList &shapes = m_page->shapes();
    const int slot = shape.index;
    if (slot < 0 || slot >= int(shapes.size()) || shapes[size_t(slot)].get() != &shape) {
        m_valid = false; // not where the page keeps it: trust nothing
        return QRect(QPoint(0, 0), m_size);
    }
    const QRect old = m_grid.rectOf(slot);
    const std::shared_ptr<WhiteboardShape> previous = slot < int(m_filed.size()) ? m_filed[size_t(slot)] : nullptr;
    file(slot);
    // A rewrite that draws the same (the echo of an own shape, a text edited in its editor)
    // changes no pixel.
    if (previous && previous.get() != &shape && looksAlike(*previous, shape))
        return {};
    picture(slot);
    const QRect now = m_grid.rectOf(slot);
    QRect damage = old.united(now);
    // The grid knows where the replaced shape painted; before counts only for one it never filed.
    if (old.isEmpty() && !before.isNull()) {
        const double sx = m_size.width() / double(WhiteboardModel::BLANK_WHITEBOARD_WIDTH);
        const double sy = m_size.height() / double(WhiteboardModel::BLANK_WHITEBOARD_HEIGHT);
        const QRectF b(before.left() * sx, before.top() * sy, before.width() * sx, before.height() * sy);
        if (std::isfinite(b.left()) && std::isfinite(b.right()) && std::isfinite(b.top()) && std::isfinite(b.bottom()))
            damage = damage.united(b.toAlignedRect().adjusted(-2, -2, 2, 2).intersected(QRect(QPoint(0, 0), m_size)));
    }
    if (damage.isEmpty())
        return {};

    uchar *bits = m_image.bits(); // one copy, should the image be shared
    const qsizetype stride = m_image.bytesPerLine();
    if (old.isEmpty() && damage == now && !m_grid.anyAfter(slot, now)) {
        // A new shape that no later slot paints over: laid over the image as a whole redraw
        // would lay it, last.
        ++m_overdraws;
        if (const std::shared_ptr<const ShapePicture> &p = m_pictures[size_t(slot)])
            p->drawOver(bits, stride, damage);
        return damage;
    }
    ++m_regionRenders;
    // The pictures under the damage are laid again over the cleared damage, in slot order.
    clear(bits, stride, damage);
    for (int s : m_grid.slotsIn(damage)) {
        if (s < int(m_pictures.size()) && m_pictures[size_t(s)])
            m_pictures[size_t(s)]->drawOver(bits, stride, damage);
    }
    return damage;
}

void PageRenderer::paint(QPainter &painter, const QRect &dirty)
{
    if (!m_valid && !m_draw) {
        if (m_landed && !m_size.isEmpty() && m_page)
            startDraw(true);
        else
            renderAll();
    }
    // Until a draw aside lands, the last picture shows if it fits, else nothing.
    if (!m_image.isNull() && m_image.size() == m_size) {
        if (dirty.isEmpty())
            painter.drawImage(QPointF(0, 0), m_image);
        else
            painter.drawImage(dirty.topLeft(), m_image, dirty);
    }
    if (m_overlay) {
        painter.save();
        ShapePictureMaker::toUnits(painter, m_size);
        m_overlay->draw(painter);
        painter.restore();
    }
}
