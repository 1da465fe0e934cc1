/*
 * Keeps an affine transform and the zoom number that belongs to it, and hands the transform to Qt
 * Quick for drawing. Scaling, rotating and resetting all end in apply(), which stores the matrix,
 * passes it on and signals the change.
 */
#include "presenter/whiteboard/view/ZoomSprite.h"

#include "presenter/whiteboard/view/PanzoomMath.h"

#include <QMatrix4x4>

/// Hands the layer's affine transform to the scene graph.
class ZoomTransform : public QQuickTransform
{
public:
    using QQuickTransform::QQuickTransform;

    void setTransform(const QTransform &transform)
    {
        m_transform = transform;
        update();
    }

    // Multiplying on the right applies this transform to the item's own coordinates before the
    // matrix already accumulated.
    void applyTo(QMatrix4x4 *matrix) const override { *matrix *= QMatrix4x4(m_transform); }

private:
    QTransform m_transform;
};

ZoomSprite::ZoomSprite(QQuickItem *parent) : QQuickItem(parent), m_quickTransform(new ZoomTransform(this))
{
    m_quickTransform->appendToItem(this);
}

ZoomSprite::~ZoomSprite() = default;

void ZoomSprite::scaleAt(double scale, double fx, double fy)
{
    if (!panzoom::isUsable(scale) || scale == m_scale)
        return;
    // Needs the old and the new scale together, so m_scale is overwritten only afterwards.
    const QTransform next = panzoom::scaledAt(m_transform, m_scale, scale, fx, fy, width(), height());
    m_scale = scale;
    apply(next);
}

void ZoomSprite::rotateAt(double radians, double px, double py)
{
    apply(panzoom::rotatedAt(m_transform, radians, px, py));
}

void ZoomSprite::resetZoom()
{
    m_scale = 1;
    apply(QTransform());
}

QSizeF ZoomSprite::drawnSize() const
{
    // This is the bounding box: a 100 by 50 layer turned by 90 degrees gives 50 by 100.
    return m_transform.mapRect(QRectF(0, 0, width(), height())).size();
}

void ZoomSprite::apply(const QTransform &transform)
{
    m_transform = transform;
    if (m_quickTransform)
        m_quickTransform->setTransform(transform);
    Q_EMIT zoomChanged();
}
