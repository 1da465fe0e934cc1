#include "presenter/whiteboard/view/PageRenderer.h"

#include "presenter/whiteboard/model/WhiteboardModel.h"
#include "presenter/whiteboard/page/model/WhiteboardPageModel.h"
#include "presenter/whiteboard/vo/Text.h"

#include <QPainter>
#include <cmath>

namespace {
void toUnits(QPainter &p, const QSize &size)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size.width() / double(WhiteboardModel::BLANK_WHITEBOARD_WIDTH),
            size.height() / double(WhiteboardModel::BLANK_WHITEBOARD_HEIGHT));
}

void drawShape(QPainter &p, const WhiteboardShape &shape, bool textsInEditors)
{
    if (const auto *box = textsInEditors ? dynamic_cast<const Text *>(&shape) : nullptr)
        box->drawOutline(p);
    else
        shape.draw(p);
}

// Far enough past any image that clamping changes nothing, near enough for int pixels.
constexpr double kFar = 1e7;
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

QRect PageRenderer::pixelsOf(const WhiteboardShape &shape, const QSize &pixels)
{
    if (shape.deleted || pixels.isEmpty())
        return {};
    // What the shape covers, its pen's half width around it, and room for antialiasing; a width
    // of 0 draws one device pixel, which the room holds.
    const double pen = std::isfinite(shape.penWidth()) ? std::min(shape.penWidth(), kFar) / 2 : kFar;
    const QRectF units = shape.paintedBox().adjusted(-pen, -pen, pen, pen);
    const double sx = pixels.width() / double(WhiteboardModel::BLANK_WHITEBOARD_WIDTH);
    const double sy = pixels.height() / double(WhiteboardModel::BLANK_WHITEBOARD_HEIGHT);
    const auto clampTo = [](double v) { return std::isfinite(v) ? std::clamp(v, -kFar, kFar) : 0.0; };
    const double left = clampTo(units.left() * sx), right = clampTo(units.right() * sx);
    const double top = clampTo(units.top() * sy), bottom = clampTo(units.bottom() * sy);
    const QRect r(QPoint(int(std::floor(left)) - 3, int(std::floor(top)) - 3),
                  QPoint(int(std::ceil(right)) + 3, int(std::ceil(bottom)) + 3));
    return r.intersected(QRect(QPoint(0, 0), pixels));
}

void PageRenderer::renderWhole(const WhiteboardPageModel *page, QImage &image, const WhiteboardShape *skip,
                               bool textsInEditors)
{
    image.fill(Qt::transparent);
    if (!page || image.isNull())
        return;
    QPainter p(&image);
    toUnits(p, image.size());
    for (const std::shared_ptr<WhiteboardShape> &s : page->shapes()) {
        if (s && s.get() != skip)
            drawShape(p, *s, textsInEditors);
    }
}

void PageRenderer::file(int slot)
{
    const WhiteboardPageModel::ShapeList &shapes = m_page->shapes();
    std::shared_ptr<WhiteboardShape> s = slot < int(shapes.size()) ? shapes[size_t(slot)] : nullptr;
    if (s == m_overlay)
        s.reset();
    m_grid.place(slot, s ? pixelsOf(*s, m_size) : QRect());
    if (slot >= int(m_filed.size()))
        m_filed.resize(size_t(slot) + 1);
    m_filed[size_t(slot)] = std::move(s);
}

bool PageRenderer::looksAlike(const WhiteboardShape &a, const WhiteboardShape &b) const
{
    if (a.type != b.type || a.deleted != b.deleted)
        return false;
    QVariantMap ra = a.toRecord(), rb = b.toRecord();
    // What no drawing reads; under an editor a text box draws its outline alone.
    QStringList unread{QStringLiteral("selected"), QStringLiteral("updated"), QStringLiteral("id"),
                       QStringLiteral("index"), QStringLiteral("posStartX"), QStringLiteral("posStartY"),
                       QStringLiteral("posEndX"), QStringLiteral("posEndY")};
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

void PageRenderer::renderAll()
{
    m_valid = true;
    ++m_fullRenders;
    m_grid.reset(m_size);
    m_filed.clear();
    if (m_size.isEmpty())
        return;
    if (m_image.size() != m_size)
        m_image = QImage(m_size, QImage::Format_ARGB32_Premultiplied);
    renderWhole(m_page, m_image, m_overlay.get(), m_textsInEditors);
    if (!m_page)
        return;
    for (int slot = 0; slot < m_page->shapesLength(); ++slot)
        file(slot);
}

QRect PageRenderer::shapeChanged(const WhiteboardShape &shape, const QRectF &before)
{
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

    if (old.isEmpty() && damage == now && !m_grid.anyAfter(slot, now)) {
        // A new shape that no later slot paints over: drawn over the image as a whole redraw
        // would draw it, last.
        ++m_overdraws;
        QPainter p(&m_image);
        toUnits(p, m_size);
        drawShape(p, shape, m_textsInEditors);
        return damage;
    }
    ++m_regionRenders;
    // The shapes under the damage are drawn again unclipped, as a whole redraw draws them: a clip
    // would change how the rasterizer covers their edges. They go into a scratch image cleared
    // under the damage, and only the damaged pixels are copied back.
    if (m_scratch.size() != m_size)
        m_scratch = QImage(m_size, QImage::Format_ARGB32_Premultiplied);
    QPainter scratch(&m_scratch);
    scratch.setCompositionMode(QPainter::CompositionMode_Source);
    scratch.fillRect(damage, Qt::transparent);
    scratch.setCompositionMode(QPainter::CompositionMode_SourceOver);
    toUnits(scratch, m_size);
    for (int s : m_grid.slotsIn(damage)) {
        if (s < int(shapes.size()) && shapes[size_t(s)])
            drawShape(scratch, *shapes[size_t(s)], m_textsInEditors);
    }
    scratch.end();
    QPainter copy(&m_image);
    copy.setCompositionMode(QPainter::CompositionMode_Source);
    copy.drawImage(damage.topLeft(), m_scratch, damage);
    return damage;
}

void PageRenderer::paint(QPainter &painter, const QRect &dirty)
{
    if (!m_valid)
        renderAll();
    if (!m_image.isNull()) {
        if (dirty.isEmpty())
            painter.drawImage(QPointF(0, 0), m_image);
        else
            painter.drawImage(dirty.topLeft(), m_image, dirty);
    }
    if (m_overlay) {
        painter.save();
        toUnits(painter, m_size);
        m_overlay->draw(painter);
        painter.restore();
    }
}
