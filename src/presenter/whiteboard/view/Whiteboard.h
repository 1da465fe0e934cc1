#pragma once

#include "core/eventmanager/BaseModuleViewer.h"
#include "presenter/whiteboard/view/Panzoom2.h"
#include "presenter/whiteboard/view/SlideContainer.h"

#include <QList>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class IWhiteboardAssets;
class IWhiteboardLanguage;
class WhiteboardModel;

/// The desktop whiteboard view: one for the whole run, serving every whiteboard tab in turn. It
/// follows the presenter's current tab, sizes the board to the tab's document, applies the tab's
/// visible area to its viewport and turns the user's zooming, scrolling and fitting into
/// visible-area changes: shared by a holder of the tab's permission while the tab is current and
/// he follows the presenter, kept to his own view otherwise.
class Whiteboard : public BaseModuleViewer
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("presenter/whiteboard/model/WhiteboardModel.h")
    Q_MOC_INCLUDE("presenter/whiteboard/view/Panzoom2.h")
    Q_MOC_INCLUDE("presenter/whiteboard/view/SlideContainer.h")
    Q_MOC_INCLUDE("presenter/whiteboard/lang/IWhiteboardLanguage.h")
    Q_MOC_INCLUDE("presenter/whiteboard/assets/IWhiteboardAssets.h")
    Q_PROPERTY(WhiteboardModel *model READ model NOTIFY modelChanged)
    Q_PROPERTY(IWhiteboardLanguage *texts READ texts NOTIFY modelChanged)
    Q_PROPERTY(IWhiteboardAssets *icons READ icons NOTIFY modelChanged)
    Q_PROPERTY(int selectedTool READ selectedTool NOTIFY toolChanged)
    Q_PROPERTY(double documentWidth READ documentWidth NOTIFY documentSizeChanged)
    Q_PROPERTY(double documentHeight READ documentHeight NOTIFY documentSizeChanged)
    Q_PROPERTY(bool holder READ holder NOTIFY holderChanged)
    Q_PROPERTY(QString viewState READ viewState NOTIFY holderChanged)
    Q_PROPERTY(Panzoom2 *panzoom READ panzoom WRITE setPanzoom NOTIFY partsChanged)
    Q_PROPERTY(SlideContainer *slideLoader READ slideLoader WRITE setSlideLoader NOTIFY partsChanged)
    Q_PROPERTY(QQuickItem *presenterPanel READ presenterPanel WRITE setPresenterPanel NOTIFY partsChanged)
    Q_PROPERTY(QQuickItem *topMenuBar READ topMenuBar WRITE setTopMenuBar NOTIFY partsChanged)

public:
    static inline const QString PUBLISHER_STATE = QStringLiteral("publisher_state");
    static inline const QString SUBSCRIBER_STATE = QStringLiteral("subscriber_state");
    static constexpr int RESHARE_DELAY_MS = 500;

    explicit Whiteboard(QQuickItem *parent = nullptr);
    ~Whiteboard() override;

    /// The view initialised last, taken by whiteboard tabs as their view.
    static Whiteboard *instance();

    WhiteboardModel *model() const { return m_model; }
    IWhiteboardLanguage *texts() const;
    IWhiteboardAssets *icons() const;
    /// The shown tab's tool, -2 without a tab.
    int selectedTool() const;
    double documentWidth() const { return m_documentWidth; }
    double documentHeight() const { return m_documentHeight; }
    /// Whether the user may act on the tab shown.
    bool holder() const;
    QString viewState() const { return holder() ? PUBLISHER_STATE : SUBSCRIBER_STATE; }

    Panzoom2 *panzoom() const { return m_panzoom; }
    void setPanzoom(Panzoom2 *panzoom);
    SlideContainer *slideLoader() const { return m_slideLoader; }
    void setSlideLoader(SlideContainer *container);
    QQuickItem *presenterPanel() const { return m_presenterPanel; }
    void setPresenterPanel(QQuickItem *panel);
    QQuickItem *topMenuBar() const { return m_topMenuBar; }
    /// The top bar, told which view it serves; its zoom slider's moves are shared from here.
    void setTopMenuBar(QQuickItem *bar);

    /// Fits the document's width, or the whole page, into the viewport's 4:3 box. Nothing before
    /// the document and the box have a size, and nothing on a tab that is not current.
    Q_INVOKABLE void fitWidth();
    Q_INVOKABLE void fitPage();
    /// Captures the viewport's scale and scroll fractions as the tab's visible area and sends it.
    Q_INVOKABLE void ownerChangedVisibleArea();
    /// One step of a pinch: scales the viewport only, within the zoom that shares carry; nothing
    /// is sent.
    Q_INVOKABLE void pinchStep(double factorX, double factorY);
    /// A tool toggle of the tool column: the tool command sets the current tab's tool.
    Q_INVOKABLE void chooseTool(int tool);
    /// How many re-shares wait (for tests).
    int pendingReshares() const { return int(m_reshares.size()); }

Q_SIGNALS:
    void modelChanged();
    void toolChanged();
    void documentSizeChanged();
    void holderChanged();
    void partsChanged();

protected:
    void componentComplete() override;

private:
    void init();
    void setModel(WhiteboardModel *model);
    void panelChanged();
    void updateSize();
    void visibleAreaChanged();
    void marginChanged();
    void fit(bool page);
    bool isCurrent() const;
    /// Whether a change of the tab's visible area goes to everyone: the user holds the tab's
    /// permission, the tab is the current one and the user follows the presenter.
    bool shares() const;
    void send(double zoom);
    void attachViewport();

    QPointer<WhiteboardModel> m_model;
    QPointer<Panzoom2> m_panzoom;
    QPointer<SlideContainer> m_slideLoader;
    QPointer<QQuickItem> m_presenterPanel;
    QPointer<QQuickItem> m_topMenuBar;
    double m_documentWidth = qQNaN();
    double m_documentHeight = qQNaN();
    bool m_initialised = false;
    int m_visibleAreaListener = 0;
    QList<int> m_presenterListeners;
    QList<int> m_reshares;
    QMetaObject::Connection m_permissionWatch;
    QMetaObject::Connection m_toolWatch;
    bool m_viewportAttached = false;
    // A fit asked for before the viewport had a box runs at its first fit.
    int m_pendingFit = 0;
};
