#pragma once

#include "core/framework/EventDispatcher.h"
#include "presenter/whiteboard/view/PanzoomState.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class ZoomSprite;

/// The desktop whiteboard viewport: it hosts one element in its zoom layer, scales it by `scale`,
/// scrolls it, fits its board box to the largest 4:3 box and reports the user's scrolling. Scroll
/// positions are read and set as fractions of the visible size; a set scroll is animated over
/// 1000 ms and raises nothing, a scroll by the user raises "visible_area_changed".
class Panzoom2 : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("presenter/whiteboard/view/ZoomSprite.h")
    Q_CLASSINFO("DefaultProperty", "myControlList")
    Q_PROPERTY(QQuickItem *myControlList READ myControlList WRITE setMyControlList NOTIFY hostedChanged)
    Q_PROPERTY(double scale READ zoomScale WRITE setZoomScale NOTIFY zoomChanged)
    Q_PROPERTY(double hscrollValue READ hscrollValue WRITE setHscrollValue NOTIFY scrolled)
    Q_PROPERTY(double vscrollValue READ vscrollValue WRITE setVscrollValue NOTIFY scrolled)
    Q_PROPERTY(double hscrollPosition READ hscrollPosition NOTIFY scrolled)
    Q_PROPERTY(double vscrollPosition READ vscrollPosition NOTIFY scrolled)
    Q_PROPERTY(double documentWidth READ documentWidth WRITE setDocumentWidth NOTIFY documentChanged)
    Q_PROPERTY(double documentHeight READ documentHeight WRITE setDocumentHeight NOTIFY documentChanged)
    Q_PROPERTY(int contentRotation READ contentRotation WRITE setContentRotation NOTIFY documentChanged)
    Q_PROPERTY(double contentWidth READ contentWidth NOTIFY contentSizeChanged)
    Q_PROPERTY(double contentHeight READ contentHeight NOTIFY contentSizeChanged)
    Q_PROPERTY(double correctWidth READ correctWidth NOTIFY marginChanged)
    Q_PROPERTY(double correctHeight READ correctHeight NOTIFY marginChanged)
    Q_PROPERTY(double marginX READ marginX NOTIFY marginChanged)
    Q_PROPERTY(double marginY READ marginY NOTIFY marginChanged)
    Q_PROPERTY(QQuickItem *contentContainer READ contentContainer CONSTANT)
    Q_PROPERTY(ZoomSprite *zoomLayer READ zoomLayer CONSTANT)

public:
    static constexpr int SCROLL_ANIMATION_MS = 1000;

    explicit Panzoom2(QQuickItem *parent = nullptr);
    ~Panzoom2() override;

    EventDispatcher *events() { return &m_events; }

    QQuickItem *myControlList() const { return m_hosted; }
    /// The element becomes the hosted element in the zoom layer; none leaves it as it was.
    void setMyControlList(QQuickItem *element);

    double zoomScale() const { return m_state.scale(); }
    /// Stores the factor and scales the zoom layer about its top-left corner, 1 for a factor that
    /// is not a usable number.
    void setZoomScale(double scale);

    double hscrollValue() const;
    void setHscrollValue(double fraction);
    double vscrollValue() const;
    void setVscrollValue(double fraction);
    double hscrollPosition() const { return m_pos[0]; }
    double vscrollPosition() const { return m_pos[1]; }

    /// A scroll by the user to pixel positions (wheel, scroll bars, hand drag): stops the
    /// animations, stores the fractions and raises "visible_area_changed".
    Q_INVOKABLE void scrollByUser(double hpos, double vpos);

    double documentWidth() const { return m_state.documentWidth(); }
    void setDocumentWidth(double width);
    double documentHeight() const { return m_state.documentHeight(); }
    void setDocumentHeight(double height);
    int contentRotation() const { return m_state.contentRotation(); }
    void setContentRotation(int degrees);

    double contentWidth() const;
    double contentHeight() const;
    double visibleWidth() const { return width(); }
    double visibleHeight() const { return height(); }

    double correctWidth() const { return m_correctWidth; }
    double correctHeight() const { return m_correctHeight; }
    double marginX() const { return m_marginX; }
    double marginY() const { return m_marginY; }
    QQuickItem *contentContainer() const { return m_boardBox; }
    ZoomSprite *zoomLayer() const { return m_zs; }
    QQuickItem *contentGroup() const { return m_container; }
    bool animating() const { return m_animTimer != 0; }

Q_SIGNALS:
    void hostedChanged();
    void zoomChanged();
    void scrolled();
    void documentChanged();
    void contentSizeChanged();
    void marginChanged();
    /// The user scrolled (the same moment as the "visible_area_changed" event).
    void visibleAreaChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void wheelEvent(QWheelEvent *event) override;
    void componentComplete() override;

private:
    void animateTo(int axis, double target);
    void animationStep();
    void stopAnimation();
    void documentResized();
    void layoutContent();
    void fit();
    double clampScroll(int axis, double pos) const;

    EventDispatcher m_events;
    QPointer<QQuickItem> m_hosted;
    QQuickItem *m_container = nullptr;
    ZoomSprite *m_zs = nullptr;
    QQuickItem *m_boardBox = nullptr;
    // The zoom reads 1 until one is set.
    PanzoomState m_state{1.0};
    double m_pos[2] = {0, 0};
    // The running animations: start, target and start time of each axis.
    bool m_animating[2] = {false, false};
    double m_from[2] = {0, 0};
    double m_to[2] = {0, 0};
    qint64 m_startMs[2] = {0, 0};
    int m_animTimer = 0;
    double m_correctWidth = 0;
    double m_correctHeight = 0;
    double m_marginX = 0;
    double m_marginY = 0;
};
