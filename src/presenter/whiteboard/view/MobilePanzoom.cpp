/*
 * Keeps a viewport's zoom, scroll fractions and document size in one state object and carries them
 * over to the items the layout hands in. Placement from outside comes through setVisibleArea,
 * which scales the container and scrolls the scroller. In the other direction, the end of a touch
 * reads the scroller's pixels back into fractions and then signals the host. Parts may be missing
 * or replaced at run time, so each use checks for them.
 */
#include "presenter/whiteboard/view/MobilePanzoom.h"

#include "core/util/Scheduler.h"
#include "presenter/whiteboard/view/PanzoomMath.h"

#include <cmath>

MobilePanzoom::MobilePanzoom(QQuickItem *parent) : QQuickItem(parent)
{
    setClip(true);
}

MobilePanzoom::~MobilePanzoom()
{
    // The id returns to 0 when the timer fires, so any other value means it is still pending.
    if (m_initTimer)
        Scheduler::instance().stopTimer(m_initTimer);
}

void MobilePanzoom::componentComplete()
{
    QQuickItem::componentComplete();
    QPointer<MobilePanzoom> self(this);
    m_initTimer = Scheduler::instance().startTimer(INIT_POSITION_MS, false, [self] {
        if (!self)
            return;
        self->m_initTimer = 0;
        Q_EMIT self->initPosition();
    });
}

double MobilePanzoom::scaleValue() const
{
    return m_state.scaleOrOne();
}

void MobilePanzoom::setScaleValue(double scale)
{
    if (m_state.setScale(scale))
        Q_EMIT scaleValueChanged();
}

void MobilePanzoom::setHscrollValue(double value)
{
    const qint64 now = Scheduler::instance().nowMs();
    // The time is noted once and never reset. If 0.4 arrives at 5000 ms, a 0 at 6500 is dropped
    // and a 0 at 7000 is taken. A 0 that comes before any other value passes.
    if (value != 0 && m_firstHscrollMs < 0)
        m_firstHscrollMs = now;
    if (value == 0 && m_firstHscrollMs >= 0 && now - m_firstHscrollMs < INIT_POSITION_MS)
        return;
    if (m_state.setFraction(PanzoomState::Horizontal, value))
        Q_EMIT scrollValueChanged();
}

void MobilePanzoom::setVscrollValue(double value)
{
    if (m_state.setFraction(PanzoomState::Vertical, value))
        Q_EMIT scrollValueChanged();
}

void MobilePanzoom::setDocumentWidth(double width)
{
    if (width != documentWidth() && m_state.setDocumentWidth(width))
        documentResized();
}

void MobilePanzoom::setDocumentHeight(double height)
{
    if (height != documentHeight() && m_state.setDocumentHeight(height))
        documentResized();
}

void MobilePanzoom::documentResized()
{
    sizeZoomLayer();
    Q_EMIT documentSizeChanged();
}

void MobilePanzoom::setContentRotation(int degrees)
{
    if (m_state.setContentRotation(degrees))
        Q_EMIT contentRotationChanged();
}

void MobilePanzoom::setTouchMode(bool on)
{
    const bool changed = m_touchMode != on;
    m_touchMode = on;
    // Reports start with the first explicit switch to touch, whatever the value read before.
    m_touchReports = on;
    // Done before the signal, so listeners find the scroller already switched, and also when the
    // value is unchanged.
    applyTouchMode();
    if (changed)
        Q_EMIT touchModeChanged();
}

void MobilePanzoom::applyTouchMode()
{
    if (m_scroller)
        m_scroller->setProperty("interactive", m_touchMode);
}

double MobilePanzoom::correctWidth() const
{
    if (!m_scroller)
        return qQNaN();
    // For a 4:3 ratio, a scroller of 1000 by 600 gives min(1000, 800) = 800 here and min(600, 750)
    // = 600 in correctHeight. Without a scroller there is no box, hence NaN.
    return std::min(m_scroller->width(), m_scroller->height() * panzoom::BOARD_RATIO);
}

double MobilePanzoom::correctHeight() const
{
    if (!m_scroller)
        return qQNaN();
    return std::min(m_scroller->height(), m_scroller->width() / panzoom::BOARD_RATIO);
}

double MobilePanzoom::contentHeight() const
{
    return m_scroller ? m_scroller->height() : qQNaN();
}

void MobilePanzoom::setScroller(QQuickItem *scroller)
{
    if (m_scroller == scroller)
        return;
    // Otherwise size changes of the replaced scroller would keep signalling a new usable size.
    if (m_scroller)
        QObject::disconnect(m_scroller, nullptr, this, nullptr);
    m_scroller = scroller;
    if (scroller) {
        QObject::connect(scroller, &QQuickItem::widthChanged, this, &MobilePanzoom::usableSizeChanged);
        QObject::connect(scroller, &QQuickItem::heightChanged, this, &MobilePanzoom::usableSizeChanged);
    }
    // A new scroller has not been told the current touch mode yet.
    applyTouchMode();
    Q_EMIT partsChanged();
    Q_EMIT usableSizeChanged();
}

void MobilePanzoom::setContainer(QQuickItem *container)
{
    if (m_container == container)
        return;
    m_container = container;
    // Scaling from the top left keeps that corner in place, so a content point at 100 lies at 200
    // under zoom 2. The default centre origin would shift the content against the scroll offset.
    if (container)
        container->setTransformOrigin(QQuickItem::TopLeft);
    Q_EMIT partsChanged();
}

void MobilePanzoom::setZs(QQuickItem *zs)
{
    if (m_zs == zs)
        return;
    m_zs = zs;
    // Document changes resize only the layer present at that time, so a new one must catch up
    // here.
    sizeZoomLayer();
    Q_EMIT partsChanged();
}

void MobilePanzoom::setContentContainer(QQuickItem *board)
{
    if (m_board == board)
        return;
    m_board = board;
    Q_EMIT partsChanged();
}

void MobilePanzoom::sizeZoomLayer()
{
    if (!m_zs)
        return;
    // Width and height are judged separately; an unusable one leaves that side of the layer as it
    // was.
    if (panzoom::isUsable(documentWidth()))
        m_zs->setWidth(documentWidth());
    if (panzoom::isUsable(documentHeight()))
        m_zs->setHeight(documentHeight());
}

void MobilePanzoom::setVisibleArea(double x, double y, double scale)
{
    setScaleValue(scale);
    // The content group shows only a usable zoom; anything else leaves it where it is.
    if (m_container && panzoom::isUsable(scale))
        m_container->setScale(scale);
    updateScrollRect(x, y);
}

void MobilePanzoom::updateScrollRect(double x, double y)
{
    if (!m_scroller)
        return;
    m_scroller->setProperty("contentX", std::isfinite(x) ? x : 0.0);
    m_scroller->setProperty("contentY", std::isfinite(y) ? y : 0.0);
    polish();
}

QPointF MobilePanzoom::scrollPosition() const
{
    if (!m_scroller)
        return {};
    return {m_scroller->property("contentX").toDouble(), m_scroller->property("contentY").toDouble()};
}

void MobilePanzoom::touchInteractionEnded()
{
    if (!m_touchReports || !m_touchMode || !m_scroller)
        return;
    const QPointF at = scrollPosition();
    // Taken from the scroller itself, so the rule for a 0 set from outside does not apply.
    m_state.setFraction(PanzoomState::Vertical, panzoom::scrollFraction(at.y(), m_scroller->height()));
    m_state.setFraction(PanzoomState::Horizontal, panzoom::scrollFraction(at.x(), m_scroller->width()));
    // Sent after both fractions are stored, so no listener sees a new one beside an old one. The
    // host reads both when the second signal arrives.
    Q_EMIT scrollValueChanged();
    Q_EMIT visibleAreaChanged();
}
