/*
 * Shows a hosted item at a zoom inside a clipped viewport, scrolls it, and lays a second box over
 * it at the fitted board area. Setters write m_state first; layoutContent() then sizes the zoomed
 * layer and its container and places them from m_pos, and fit() derives the margins from the sizes
 * layoutContent() left, so it runs after it. Scroll positions reach m_pos either at once through
 * scrollByUser() or step by step through a timer that both axes share.
 */
#include "presenter/whiteboard/view/Panzoom2.h"

#include "core/util/Scheduler.h"
#include "presenter/whiteboard/events/PanzoomEvent.h"
#include "presenter/whiteboard/view/PanzoomMath.h"
#include "presenter/whiteboard/view/ZoomSprite.h"

#include <QWheelEvent>
#include <cmath>

namespace {
constexpr int kFrameMs = 16;

// Quadratic curve, fast at first and slow at the end: t = 0.5 already gives 0.75, and t = 1 gives
// exactly 1.
double easeOut(double t)
{
    return 1 - (1 - t) * (1 - t);
}
} // namespace

Panzoom2::Panzoom2(QQuickItem *parent) : QQuickItem(parent)
{
    setClip(true);
    // Presses fall through to whatever lies beneath; wheel events still arrive.
    setAcceptedMouseButtons(Qt::NoButton);
    m_container = new QQuickItem(this);
    m_container->setObjectName(QStringLiteral("container"));
    m_zs = new ZoomSprite(m_container);
    m_zs->setObjectName(QStringLiteral("zs"));
    m_zs->setTransformOrigin(QQuickItem::TopLeft);
    m_boardBox = new QQuickItem(this);
    m_boardBox->setObjectName(QStringLiteral("bc"));
    // Keeps the box above the container, which stays at the default z of 0.
    m_boardBox->setZ(1);
    m_zs->scaleAt(m_state.drawnScale(), 0, 0);
}

Panzoom2::~Panzoom2()
{
    // The timer's callback captures this, so it must not outlive the item.
    stopAnimation();
}

void Panzoom2::componentComplete()
{
    QQuickItem::componentComplete();
    layoutContent();
}

void Panzoom2::setMyControlList(QQuickItem *element)
{
    if (!element || element == m_hosted)
        return;
    m_hosted = element;
    // As a child of the zoomed layer the element takes on its scale; its size comes from
    // layoutContent().
    element->setParentItem(m_zs);
    element->setPosition(QPointF(0, 0));
    Q_EMIT hostedChanged();
}

void Panzoom2::setZoomScale(double scale)
{
    m_state.setScale(scale);
    m_zs->scaleAt(m_state.drawnScale(), 0, 0);
    Q_EMIT zoomChanged();
    layoutContent();
    fit();
}

double Panzoom2::hscrollValue() const
{
    return panzoom::scrollFraction(m_pos[0], visibleWidth());
}

double Panzoom2::vscrollValue() const
{
    return panzoom::scrollFraction(m_pos[1], visibleHeight());
}

void Panzoom2::setHscrollValue(double fraction)
{
    if (!std::isfinite(fraction))
        return;
    // The state takes the new fraction at once, while hscrollValue() reads m_pos and so follows
    // the animation.
    m_state.setFraction(PanzoomState::Horizontal, fraction);
    animateTo(0, panzoom::scrollPosition(fraction, visibleWidth()));
}

void Panzoom2::setVscrollValue(double fraction)
{
    if (!std::isfinite(fraction))
        return;
    m_state.setFraction(PanzoomState::Vertical, fraction);
    animateTo(1, panzoom::scrollPosition(fraction, visibleHeight()));
}

void Panzoom2::scrollByUser(double hpos, double vpos)
{
    // Both flags are cleared along with the timer; one left set would resume its old animation as
    // soon as the other axis started the timer again.
    m_animating[0] = m_animating[1] = false;
    stopAnimation();
    // A position that is not finite leaves its axis where it is.
    m_pos[0] = clampScroll(0, std::isfinite(hpos) ? hpos : m_pos[0]);
    m_pos[1] = clampScroll(1, std::isfinite(vpos) ? vpos : m_pos[1]);
    // Stored after clamping, so the state holds the position reached, not the one asked for.
    m_state.setFraction(PanzoomState::Horizontal, hscrollValue());
    m_state.setFraction(PanzoomState::Vertical, vscrollValue());
    layoutContent();
    Q_EMIT scrolled();
    PanzoomEvent event(PanzoomEvent::VISIBLE_AREA_CHANGED);
    m_events.dispatchEvent(event);
    Q_EMIT visibleAreaChanged();
}

void Panzoom2::setDocumentWidth(double width)
{
    if (m_state.setDocumentWidth(width))
        documentResized();
}

void Panzoom2::setDocumentHeight(double height)
{
    if (m_state.setDocumentHeight(height))
        documentResized();
}

// Every size given refits, changed or not.
void Panzoom2::documentResized()
{
    Q_EMIT documentChanged();
    layoutContent();
    fit();
}

void Panzoom2::setContentRotation(int degrees)
{
    if (!m_state.setContentRotation(degrees))
        return;
    Q_EMIT documentChanged();
}

double Panzoom2::contentWidth() const
{
    return m_zs->drawnSize().width();
}

double Panzoom2::contentHeight() const
{
    return m_zs->drawnSize().height();
}

// std::clamp needs its bounds in order, so the limit must not be negative.
double Panzoom2::clampScroll(int axis, double pos) const
{
    const double limit = axis == 0 ? panzoom::maxScroll(contentWidth(), visibleWidth())
                                   : panzoom::maxScroll(contentHeight(), visibleHeight());
    return std::clamp(pos, 0.0, limit);
}

void Panzoom2::animateTo(int axis, double target)
{
    // Starting from the current position lets a new target take over in mid-animation without a
    // jump.
    m_from[axis] = m_pos[axis];
    m_to[axis] = target;
    m_startMs[axis] = Scheduler::instance().nowMs();
    m_animating[axis] = true;
    if (!m_animTimer)
        m_animTimer = Scheduler::instance().startTimer(kFrameMs, true, [this] { animationStep(); });
}

void Panzoom2::animationStep()
{
    const qint64 now = Scheduler::instance().nowMs();
    bool running = false;
    for (int axis = 0; axis < 2; ++axis) {
        if (!m_animating[axis])
            continue;
        // Progress comes from the clock, not from counted ticks, so late ticks do not lengthen the
        // animation. Going from 100 to 300, half the time gives t = 0.5 and position 250, before
        // clamping.
        const double t = std::clamp(double(now - m_startMs[axis]) / SCROLL_ANIMATION_MS, 0.0, 1.0);
        m_pos[axis] = clampScroll(axis, m_from[axis] + (m_to[axis] - m_from[axis]) * easeOut(t));
        if (t >= 1)
            m_animating[axis] = false;
        else
            running = true;
    }
    layoutContent();
    // Steps emit scrolled alone; visibleAreaChanged and its event come from scrollByUser().
    Q_EMIT scrolled();
    if (!running)
        stopAnimation();
}

void Panzoom2::stopAnimation()
{
    if (m_animTimer)
        Scheduler::instance().stopTimer(m_animTimer);
    // Zero means no timer runs, which animateTo() tests before starting one.
    m_animTimer = 0;
}

void Panzoom2::layoutContent()
{
    const double docW = panzoom::isUsable(documentWidth()) ? documentWidth() : 0;
    const double docH = panzoom::isUsable(documentHeight()) ? documentHeight() : 0;
    if (m_zs->width() != docW || m_zs->height() != docH) {
        // The layer keeps its zoom about its top-left corner when its size changes.
        m_zs->setSize(QSizeF(docW, docH));
    }
    // Without a usable document size the hosted item keeps the size it had.
    if (m_hosted && docW > 0 && docH > 0)
        m_hosted->setSize(QSizeF(docW, docH));
    const double cw = contentWidth();
    const double ch = contentHeight();
    if (m_container->width() != cw || m_container->height() != ch) {
        m_container->setSize(QSizeF(cw, ch));
        Q_EMIT contentSizeChanged();
    }
    // A smaller zoom, document or viewport can lower the limit, so the old position is clamped
    // again before it is used.
    m_pos[0] = clampScroll(0, m_pos[0]);
    m_pos[1] = clampScroll(1, m_pos[1]);
    // Content smaller than the viewport is centred; larger content is scrolled.
    const double x = cw < width() ? (width() - cw) / 2 : -m_pos[0];
    // In a viewport 800 high, content of 600 sits at y = 100, while content of 1000 scrolled by
    // 150 sits at y = -150.
    const double y = ch < height() ? (height() - ch) / 2 : -m_pos[1];
    m_container->setPosition(QPointF(x, y));
}

void Panzoom2::fit()
{
    const auto fit =
        panzoom::fitBoard(width(), height(), documentWidth(), documentHeight(), contentWidth(), contentHeight());
    // With no fit to be had, the previous margins and box stay and nothing is announced.
    if (!fit)
        return;
    m_correctWidth = fit->correctWidth;
    m_correctHeight = fit->correctHeight;
    m_marginX = fit->marginX;
    m_marginY = fit->marginY;
    m_boardBox->setPosition(QPointF(m_marginX, m_marginY));
    m_boardBox->setSize(QSizeF(m_correctWidth, m_correctHeight));
    Q_EMIT marginChanged();
    PanzoomEvent event(PanzoomEvent::MARGIN_CHANGED);
    m_events.dispatchEvent(event);
}

void Panzoom2::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A mere move changes neither the scroll limits nor the fit.
    if (newGeometry.size() == oldGeometry.size())
        return;
    layoutContent();
    fit();
    Q_EMIT scrolled();
}

void Panzoom2::wheelEvent(QWheelEvent *event)
{
    QPoint delta = event->pixelDelta();
    // Devices without pixel deltas report eighths of a degree: a usual notch of 120 becomes 60
    // pixels.
    if (delta.isNull())
        delta = event->angleDelta() / 2;
    if (delta.isNull()) {
        event->ignore();
        return;
    }
    // Shift turns the wheel into a horizontal scroll.
    if (event->modifiers() & Qt::ShiftModifier)
        delta = QPoint(delta.y(), delta.x());
    // Subtracted because a positive delta moves towards the start: one notch up at position 200
    // leads to 140.
    scrollByUser(m_pos[0] - delta.x(), m_pos[1] - delta.y());
    event->accept();
}
