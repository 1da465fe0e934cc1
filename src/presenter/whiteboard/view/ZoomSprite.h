#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QTransform>
#include <QtQml/qqmlregistration.h>

class ZoomTransform;

/// The zoom layer of a whiteboard viewport: an item whose children are drawn through one 2D affine
/// transform, scaled about a point given as fractions of its size. Its `scale` is the zoom set
/// last (the item's own Qt Quick scale stays 1).
class ZoomSprite : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double scale READ scale NOTIFY zoomChanged)
    Q_PROPERTY(QTransform zoomTransform READ zoomTransform NOTIFY zoomChanged)

public:
    explicit ZoomSprite(QQuickItem *parent = nullptr);
    ~ZoomSprite() override;

    /// Sets the zoom to `scale` about the point at the fractions (fx, fy) of the layer's width and
    /// height. Setting the present zoom changes nothing; a zoom that is not a finite number above
    /// 0 is refused, so the layer always keeps a usable scale.
    Q_INVOKABLE void scaleAt(double scale, double fx, double fy);
    /// Turns the transform by `radians` about the pixel point (px, py).
    Q_INVOKABLE void rotateAt(double radians, double px, double py);
    /// Back to no transform and a zoom of 1.
    Q_INVOKABLE void resetZoom();

    double scale() const { return m_scale; }
    QTransform zoomTransform() const { return m_transform; }
    /// The size the layer draws at on screen through its transform.
    QSizeF drawnSize() const;

Q_SIGNALS:
    void zoomChanged();

private:
    void apply(const QTransform &transform);

    double m_scale = 1;
    QTransform m_transform;
    QPointer<ZoomTransform> m_quickTransform;
};
