#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

/// The content of a live-camera tab: it takes the participant's media panel out of its usual
/// place into its container and fits the container into the presenter view at 4:3, below the
/// view's 45-pixel tab row. Size changes of the view fit it once on the next frame.
class PresenterLiveVideoPanel : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    /// The group the media panel is put into.
    Q_PROPERTY(QQuickItem *videoContaner READ videoContaner CONSTANT)
    /// The media panel shown last, or none.
    Q_PROPERTY(QQuickItem *mediaPanel READ mediaPanel NOTIFY mediaPanelChanged)
    /// The view whose size the fit follows; the presenter area's view unless one is given.
    Q_PROPERTY(QQuickItem *presenterView READ presenterView WRITE setPresenterView NOTIFY presenterViewChanged)
    Q_PROPERTY(bool resizeExecuting READ resizeExecuting NOTIFY resizeExecutingChanged)

public:
    /// The height of the presenter view's tab row, which the video leaves free.
    static constexpr qreal TAB_ROW_HEIGHT = 45;

    /// The container's size in a presenter view of W x H: the full width at 4:3 while that
    /// leaves the tab row free, else the height below the tab row at 4:3.
    static QSizeF fit(qreal viewWidth, qreal viewHeight);

    explicit PresenterLiveVideoPanel(QQuickItem *parent = nullptr);
    ~PresenterLiveVideoPanel() override;

    QQuickItem *videoContaner() const { return m_container; }
    QQuickItem *mediaPanel() const { return m_mediaPanel; }
    QQuickItem *presenterView() const { return m_view; }
    void setPresenterView(QQuickItem *view);
    bool resizeExecuting() const { return m_resizeExecuting; }

Q_SIGNALS:
    void mediaPanelChanged();
    void presenterViewChanged();
    void resizeExecutingChanged();
    /// The container was fitted to the view.
    void fitted();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void updatePolish() override;

private:
    void panelChanged();
    void viewResized();
    void scheduleFit();
    void runFit();
    void centre();

    QQuickItem *m_container = nullptr;
    QPointer<QQuickItem> m_mediaPanel;
    QPointer<QQuickItem> m_view;
    QMetaObject::Connection m_widthLink;
    QMetaObject::Connection m_heightLink;
    bool m_resizeExecuting = false;
};
