#pragma once

#include "core/eventmanager/BaseModuleViewer.h"
#include "presenter/whiteboard/view/MobilePanzoom.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

class WhiteboardModel;

/// The phone's whiteboard view, one for the run: it follows the presenter area's current tab,
/// re-targets itself to each whiteboard that becomes current, applies the whiteboard's visible
/// area to its viewport, turns pinches into the whiteboard's zoom, shares a holder's scroll and
/// zoom, and fits the page width when a holder's current tab changes. Its layout (viewport, slide,
/// drawing panel, pointer group, tools-dialog button) is declared in QML.
class MobileWhiteboard : public BaseModuleViewer
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("presenter/whiteboard/model/WhiteboardModel.h")
    Q_PROPERTY(WhiteboardModel *model READ model NOTIFY modelChanged)
    Q_PROPERTY(MobilePanzoom *panzoom READ panzoom WRITE setPanzoom NOTIFY partsChanged)
    /// The slide container: it is given the whiteboard shown and reports its document size.
    Q_PROPERTY(QObject *slideLoader READ slideLoader WRITE setSlideLoader NOTIFY partsChanged)
    Q_PROPERTY(QQuickItem *presenterPanel READ presenterPanel WRITE setPresenterPanel NOTIFY partsChanged)
    Q_PROPERTY(double documentWidth READ documentWidth NOTIFY documentSizeChanged)
    Q_PROPERTY(double documentHeight READ documentHeight NOTIFY documentSizeChanged)
    Q_PROPERTY(double lastZoom READ lastZoom NOTIFY lastZoomChanged)
    /// Whether the tools-dialog button shows: the current tool has pen options.
    Q_PROPERTY(bool drawingToolsShown READ drawingToolsShown NOTIFY drawingToolsShownChanged)

public:
    static constexpr double MIN_PINCH_ZOOM = 0.8;
    static constexpr double MAX_PINCH_ZOOM = 3;

    explicit MobileWhiteboard(QQuickItem *parent = nullptr);
    ~MobileWhiteboard() override;

    /// The one phone whiteboard view once it has initialised, else none.
    static MobileWhiteboard *instance();

    WhiteboardModel *model() const { return m_model; }
    MobilePanzoom *panzoom() const { return m_panzoom; }
    void setPanzoom(MobilePanzoom *panzoom);
    QObject *slideLoader() const { return m_slideLoader; }
    void setSlideLoader(QObject *loader);
    QQuickItem *presenterPanel() const { return m_presenterPanel; }
    void setPresenterPanel(QQuickItem *panel);
    double documentWidth() const { return m_documentWidth; }
    double documentHeight() const { return m_documentHeight; }
    double lastZoom() const { return m_lastZoom; }
    bool drawingToolsShown() const { return m_drawingToolsShown; }

    /// Shows or hides the tools-dialog button by the shown whiteboard's tool.
    Q_INVOKABLE void toolchanged();
    /// Zoom so that the page width fills the viewport's usable width, then share the area.
    Q_INVOKABLE void fitWidth();
    /// Zoom so that the whole page fits, then share the area.
    Q_INVOKABLE void fitPage();
    /// One step of a zoom gesture with its horizontal and vertical factors: a local zoom within
    /// 0.8 to 3, shared at the next release.
    Q_INVOKABLE void pinchStep(double factorX, double factorY);
    /// The pointer was released over the viewport: a zoom that differs from the one dispatched
    /// last is dispatched.
    Q_INVOKABLE void pointerReleased();
    /// Places the whiteboard's visible area on the viewport; a whiteboard without a centre gets
    /// (0, 0) locally first.
    Q_INVOKABLE void applyVisibleArea();
    /// Works the document size out again: 800 by 600 for a blank whiteboard, else the slide's.
    Q_INVOKABLE void updateDocumentSize();

Q_SIGNALS:
    void modelChanged();
    void partsChanged();
    void documentSizeChanged();
    void lastZoomChanged();
    void drawingToolsShownChanged();

protected:
    void showHandler() override;

private:
    void setModel(WhiteboardModel *model);
    void panelChanged();
    void holderScrolled();
    void dispatchVisibleArea();
    void followModel();
    void updateTouchMode();
    /// Sets a fitted zoom and shares it; nothing for a zoom that is not usable.
    void applyFit(double zoom);

    QPointer<WhiteboardModel> m_model;
    QPointer<WhiteboardModel> m_followed;
    QPointer<MobilePanzoom> m_panzoom;
    QPointer<QObject> m_slideLoader;
    QPointer<QQuickItem> m_presenterPanel;
    QList<QMetaObject::Connection> m_modelWatches;
    double m_documentWidth = 800;
    double m_documentHeight = 600;
    double m_lastZoom = 0;
    bool m_drawingToolsShown = false;
    bool m_initialised = false;
};
