#include "presenter/presenterlivevideo/view/PresenterLiveVideoPanel.h"

#include "core/eventmanager/BaseModuleViewer.h"
#include "presenter/events/PresenterModuleEvent.h"
#include "presenter/model/PresenterModel.h"
#include "presenter/presenterlivevideo/model/PresenterLiveVideoModel.h"

QSizeF PresenterLiveVideoPanel::fit(qreal viewWidth, qreal viewHeight)
{
    const qreal below = viewHeight - TAB_ROW_HEIGHT;
    if (below > viewWidth * 3 / 4)
        return {viewWidth, viewWidth * 3 / 4};
    // Every view that is not taller than 4:3 below the tab row is bound by its height, so no size
    // falls between the two cases.
    return {below * 4 / 3, below};
}

PresenterLiveVideoPanel::PresenterLiveVideoPanel(QQuickItem *parent) : QQuickItem(parent)
{
    m_container = new QQuickItem(this);
    m_container->setObjectName(QStringLiteral("videoContaner"));
    m_container->setClip(true);
}

PresenterLiveVideoPanel::~PresenterLiveVideoPanel()
{
    if (PresenterModel *presenter = PresenterModel::existingInstance())
        presenter->removeEventListeners(this);
    // The media panel belongs to its media state: leave it without a container, not destroyed.
    if (m_mediaPanel && m_mediaPanel->parentItem() == m_container)
        m_mediaPanel->setParentItem(nullptr);
}

void PresenterLiveVideoPanel::setPresenterView(QQuickItem *view)
{
    if (m_view == view)
        return;
    QObject::disconnect(m_widthLink);
    QObject::disconnect(m_heightLink);
    m_view = view;
    if (view) {
        m_widthLink = QObject::connect(view, &QQuickItem::widthChanged, this, &PresenterLiveVideoPanel::viewResized);
        m_heightLink = QObject::connect(view, &QQuickItem::heightChanged, this, &PresenterLiveVideoPanel::viewResized);
    }
    Q_EMIT presenterViewChanged();
}

void PresenterLiveVideoPanel::componentComplete()
{
    QQuickItem::componentComplete();
    PresenterModel *presenter = PresenterModel::getInstance();
    if (!m_view)
        setPresenterView(presenter->view());
    presenter->addEventListener(
        PresenterModuleEvent::PANEL_CHANGED, [this](Event &) { panelChanged(); }, this);
    panelChanged();
}

void PresenterLiveVideoPanel::panelChanged()
{
    auto *tab = qobject_cast<PresenterLiveVideoModel *>(PresenterModel::getInstance()->getPresenterModule());
    if (!tab)
        return;
    tab->connect();
    QQuickItem *panel = tab->getUserMediaPanel();
    const QList<QQuickItem *> held = m_container->childItems();
    for (QQuickItem *child : held) {
        if (child != panel)
            child->setParentItem(nullptr);
    }
    const bool first = !m_mediaPanel && panel;
    if (m_mediaPanel != panel) {
        m_mediaPanel = panel;
        Q_EMIT mediaPanelChanged();
    }
    if (panel)
        panel->setParentItem(m_container);
    // A panel shown for the first time is fitted too, not only after the view's next resize.
    if (first)
        scheduleFit();
}

void PresenterLiveVideoPanel::viewResized()
{
    if (!m_mediaPanel)
        return;
    scheduleFit();
}

void PresenterLiveVideoPanel::scheduleFit()
{
    if (m_resizeExecuting)
        return;
    m_resizeExecuting = true;
    Q_EMIT resizeExecutingChanged();
    // The polish pass comes once before the next frame, however many changes ask for it.
    if (window())
        polish();
    else
        QMetaObject::invokeMethod(this, &PresenterLiveVideoPanel::runFit, Qt::QueuedConnection);
}

void PresenterLiveVideoPanel::updatePolish()
{
    if (m_resizeExecuting)
        runFit();
}

void PresenterLiveVideoPanel::runFit()
{
    if (!m_resizeExecuting)
        return;
    if (m_view) {
        const QSizeF size = fit(m_view->width(), m_view->height());
        m_container->setSize(QSizeF(qMax<qreal>(0, size.width()), qMax<qreal>(0, size.height())));
        centre();
    }
    m_resizeExecuting = false;
    Q_EMIT resizeExecutingChanged();
    Q_EMIT fitted();
}

void PresenterLiveVideoPanel::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    centre();
}

void PresenterLiveVideoPanel::centre()
{
    // Across the middle of the panel, at its top.
    m_container->setPosition(QPointF((width() - m_container->width()) / 2, 0));
}
