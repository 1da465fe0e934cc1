/*
 * Paints the bubble behind a chat row: SpeechBubble traces the outline into a painter path through
 * PainterPathSink, and paint() fills it with a gradient chosen by role. The setters ignore an
 * unchanged value and otherwise signal it and ask for a repaint.
 */
#include "chat/view/ChatBubble.h"

#include "chat/view/PathSink.h"
#include "chat/view/SpeechBubble.h"
#include "core/vo/UserRole.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

class PainterPathSink : public PathSink
{
public:
    void moveTo(double x, double y) override { path.moveTo(x, y); }
    void lineTo(double x, double y) override { path.lineTo(x, y); }
    void curveTo(double cx, double cy, double x, double y) override { path.quadTo(cx, cy, x, y); }
    QPainterPath path;
};

} // namespace

ChatBubble::Colours ChatBubble::coloursFor(int role)
{
    if (role == UserRole::TEACHER)
        return {0x0087F5, 0xFFFFFF, 0x7DD8FF};
    return {0x00D607, 0xFFFFFF, 0xBEEEEE};
}

QRectF ChatBubble::bodyRect(qreal textWidth, qreal height)
{
    // The 10 on the left leaves room for the tail, whose tip paint() puts at x 0. A text width of
    // 100 and a height of 50 give a body from x 10 to 112, 35 high.
    return QRectF(10, 0, textWidth + 2, height - 15);
}

ChatBubble::ChatBubble(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void ChatBubble::setRole(int role)
{
    if (m_role == role)
        return;
    m_role = role;
    Q_EMIT roleChanged();
    update();
}

void ChatBubble::setTextWidth(qreal width)
{
    if (qFuzzyCompare(m_textWidth, width))
        return;
    m_textWidth = width;
    Q_EMIT textWidthChanged();
    update();
}

void ChatBubble::setMirrored(bool mirrored)
{
    if (m_mirrored == mirrored)
        return;
    m_mirrored = mirrored;
    Q_EMIT mirroredChanged();
    update();
}

qreal ChatBubble::textX(qreal bubbleWidth, qreal textWidth, bool mirrored)
{
    constexpr qreal kTextX = 11;
    // Mirrored, the same 11 is kept on the right: a bubble 200 wide with text 100 wide starts it
    // at 89.
    return mirrored ? bubbleWidth - kTextX - textWidth : kTextX;
}

void ChatBubble::paint(QPainter *painter)
{
    const Colours c = coloursFor(m_role);
    QColor outline{QRgb(c.outline)};
    outline.setAlphaF(0.4);
    // The gradient spans a fixed 900 units, not the item's width, so a bubble 90 wide shows just
    // its first tenth.
    QLinearGradient fill(0, 0, 900, 0);
    fill.setColorAt(0, QColor{QRgb(c.fillFrom)});
    fill.setColorAt(1, QColor{QRgb(c.fillTo)});

    PainterPathSink sink;
    SpeechBubble::drawSpeechBubble(sink, bodyRect(m_textWidth, height()), 2, 0, 2);
    if (m_mirrored) {
        // The outline is drawn as for a left-to-right row and turned about the vertical axis.
        painter->translate(width(), 0);
        // Together with the translation this maps x to width() - x: in an item 200 wide the tip at
        // 0 lands on 200.
        painter->scale(-1, 1);
    }
    painter->setPen(QPen(outline, 2));
    painter->setBrush(fill);
    painter->drawPath(sink.path);
}
