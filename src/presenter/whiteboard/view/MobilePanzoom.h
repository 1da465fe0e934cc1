#pragma once

#include "presenter/whiteboard/view/PanzoomState.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

/// The phone's pan-and-zoom viewport. Its parts come from the layout that declares it: a touch
/// scroller (`scroller`, a Flickable whose content position is the scroll position), the content
/// group it scales (`container`), the zoom layer sized to the document (`zs`) and the board box
/// handed to the pointer view (`contentContainer`). It keeps the zoom and the scroll fractions,
/// reports the end of each touch interaction and, once, 2000 ms after its creation, asks its host
/// to place the tab's visible area.
class MobilePanzoom : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    /// The zoom factor; reads 1 while unset. Setting it only stores it: setVisibleArea shows it.
    Q_PROPERTY(double scale READ scaleValue WRITE setScaleValue NOTIFY scaleValueChanged)
    Q_PROPERTY(double hscrollValue READ hscrollValue WRITE setHscrollValue NOTIFY scrollValueChanged)
    Q_PROPERTY(double vscrollValue READ vscrollValue WRITE setVscrollValue NOTIFY scrollValueChanged)
    Q_PROPERTY(double documentWidth READ documentWidth WRITE setDocumentWidth NOTIFY documentSizeChanged)
    Q_PROPERTY(double documentHeight READ documentHeight WRITE setDocumentHeight NOTIFY documentSizeChanged)
    Q_PROPERTY(int contentRotation READ contentRotation WRITE setContentRotation NOTIFY contentRotationChanged)
    Q_PROPERTY(bool touchMode READ touchMode WRITE setTouchMode NOTIFY touchModeChanged)
    /// The usable width and height the fits divide by: the largest 4:3 box inside the scroller.
    Q_PROPERTY(double correctWidth READ correctWidth NOTIFY usableSizeChanged)
    Q_PROPERTY(double correctHeight READ correctHeight NOTIFY usableSizeChanged)
    /// The height of what the viewport shows, for the page fit.
    Q_PROPERTY(double contentHeight READ contentHeight NOTIFY usableSizeChanged)
    Q_PROPERTY(QQuickItem *scroller READ scroller WRITE setScroller NOTIFY partsChanged)
    Q_PROPERTY(QQuickItem *container READ container WRITE setContainer NOTIFY partsChanged)
    Q_PROPERTY(QQuickItem *zs READ zs WRITE setZs NOTIFY partsChanged)
    Q_PROPERTY(QQuickItem *contentContainer READ contentContainer WRITE setContentContainer NOTIFY partsChanged)

public:
    /// How long after its creation the viewport asks for the first position, and how long a 0
    /// for the horizontal fraction is refused after its first value other than 0.
    static constexpr int INIT_POSITION_MS = 2000;

    explicit MobilePanzoom(QQuickItem *parent = nullptr);
    ~MobilePanzoom() override;

    double scaleValue() const;
    void setScaleValue(double scale);
    double hscrollValue() const { return m_state.fraction(PanzoomState::Horizontal); }
    /// The first value other than 0 notes the time; a 0 that comes less than 2000 ms after that
    /// moment is ignored (the scroller reporting its start position over a shared one).
    void setHscrollValue(double value);
    double vscrollValue() const { return m_state.fraction(PanzoomState::Vertical); }
    void setVscrollValue(double value);
    double documentWidth() const { return m_state.documentWidth(); }
    /// Stores a number and gives the zoom layer that width; anything else is not stored.
    void setDocumentWidth(double width);
    double documentHeight() const { return m_state.documentHeight(); }
    void setDocumentHeight(double height);
    int contentRotation() const { return m_state.contentRotation(); }
    void setContentRotation(int degrees);
    bool touchMode() const { return m_touchMode; }
    /// True: the scroller follows touch and the end of each touch interaction is reported; false:
    /// it does not scroll by dragging and nothing is reported. Reports begin with the first set to
    /// true.
    void setTouchMode(bool on);
    double correctWidth() const;
    double correctHeight() const;
    double contentHeight() const;

    QQuickItem *scroller() const { return m_scroller; }
    void setScroller(QQuickItem *scroller);
    QQuickItem *container() const { return m_container; }
    void setContainer(QQuickItem *container);
    QQuickItem *zs() const { return m_zs; }
    void setZs(QQuickItem *zs);
    QQuickItem *contentContainer() const { return m_board; }
    void setContentContainer(QQuickItem *board);

    /// Stores the scale, scales the content group by it and scrolls at once to (x, y) pixels.
    Q_INVOKABLE void setVisibleArea(double x, double y, double scale);
    /// Scrolls at once to (x, y) pixels.
    Q_INVOKABLE void updateScrollRect(double x, double y);
    /// The finger was lifted: while touch reports are on, stores the fractions of the scroll
    /// position and reports "visible_area_changed", also when nothing moved.
    Q_INVOKABLE void touchInteractionEnded();

    /// The scroller's scroll position, in pixels.
    QPointF scrollPosition() const;

Q_SIGNALS:
    void scaleValueChanged();
    void scrollValueChanged();
    void documentSizeChanged();
    void contentRotationChanged();
    void touchModeChanged();
    void usableSizeChanged();
    void partsChanged();
    /// A touch interaction ended; the fractions are current ("visible_area_changed").
    void visibleAreaChanged();
    /// Once, 2000 ms after creation: the host should place the tab's visible area ("initPosition").
    void initPosition();

protected:
    void componentComplete() override;

private:
    void applyTouchMode();
    void documentResized();
    void sizeZoomLayer();

    PanzoomState m_state;
    bool m_touchMode = true;
    bool m_touchReports = false;
    qint64 m_firstHscrollMs = -1;
    int m_initTimer = 0;
    QPointer<QQuickItem> m_scroller;
    QPointer<QQuickItem> m_container;
    QPointer<QQuickItem> m_zs;
    QPointer<QQuickItem> m_board;
};
