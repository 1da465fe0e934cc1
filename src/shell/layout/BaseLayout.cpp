#include "shell/layout/BaseLayout.h"

#include "core/eventmanager/BaseModuleViewer.h"
#include "core/lang/IGlobalLanguage.h"
#include "core/model/GlobalModel.h"
#include "core/view/ViewFactory.h"
#include "core/vo/ClassMode.h"
#include "shell/ShellLogging.h"
#include "shell/layout/ViewSlot.h"

#include <QQuickWindow>

// Marks the trees that layouts add, so that emptying the root view leaves its own background.
// A dynamic property: QObject::property takes its name as a C string.
static constexpr char kArrangementProperty[] = "ozoArrangement";
static const QString kPlaybackBarUrl = QStringLiteral("qrc:/qt/qml/Ozo/Playback/view/PlaybackNavigator.qml");

static QPointer<QQuickItem> &theBar()
{
    static QPointer<QQuickItem> bar;
    return bar;
}

QQuickItem *BaseLayout::playbackBar()
{
    return theBar();
}

void BaseLayout::placePlaybackBar() const
{
    if (isLive())
        return;
    ViewSlot *target = slot("playbackBarSlot");
    if (!target) {
        qCWarning(lcLayout) << name() << "has no place for the playback bar";
        return;
    }
    QPointer<QQuickItem> &bar = theBar();
    if (bar && target->view() == bar)
        return;
    if (!bar) {
        bar = ViewFactory::create(QUrl(kPlaybackBarUrl));
        if (!bar) {
            qCWarning(lcLayout) << "the playback bar could not be made";
            return;
        }
        // It goes with the root view, not with the arrangement it first stood in.
        bar->setParent(m_rootView);
    }
    target->setView(bar);
}

BaseLayout::BaseLayout(BaseModuleViewer *rootView) : m_rootView(rootView) {}

BaseLayout::~BaseLayout() = default;

BaseModuleViewer *BaseLayout::rootView() const
{
    return m_rootView;
}

bool BaseLayout::onScreen() const
{
    return m_tree && m_rootView && m_tree->parentItem() == m_rootView;
}

void BaseLayout::emptyRootView()
{
    if (!m_rootView)
        return;
    // The playback bar stays on stage while the trees change, so a drag of its slider goes on.
    if (QQuickItem *bar = theBar(); bar && bar->parentItem() && m_rootView->isAncestorOf(bar))
        bar->setParentItem(m_rootView);
    const QList<QQuickItem *> children = m_rootView->childItems();
    for (QQuickItem *child : children) {
        if (!child->property(kArrangementProperty).toBool())
            continue;
        child->setParentItem(nullptr);
        // Later, not now: an arrangement may run from a handler of a control inside the old tree.
        child->deleteLater();
    }
    m_tree = nullptr;
}

QQuickItem *BaseLayout::buildTree(const QString &qmlFile)
{
    if (!m_rootView) {
        qCWarning(lcLayout) << name() << "has no root view to arrange";
        return nullptr;
    }
    QQuickItem *tree = ViewFactory::create(QUrl(QStringLiteral("qrc:/qt/qml/Ozo/Shell/layout/") + qmlFile), nullptr);
    if (!tree) {
        qCWarning(lcLayout) << "no containers for" << name();
        return nullptr;
    }
    tree->setProperty(kArrangementProperty, true);
    followLayoutDirection(tree);
    // The tree is the root view's content: it goes with the root view.
    tree->setParent(m_rootView);
    tree->setParentItem(m_rootView);
    m_tree = tree;
    return tree;
}

void BaseLayout::followLayoutDirection(QQuickItem *tree)
{
    const IGlobalLanguage *texts = GlobalModel::getInstance()->mLang();
    if (!texts || texts->DIRECTION() != QLatin1String("rtl"))
        return;
    // A divided row does not mirror itself; reversed, its first child stands at its right edge.
    const QList<QQuickItem *> items = tree->findChildren<QQuickItem *>();
    for (QQuickItem *item : items) {
        if (!item->inherits("QQuickSplitView") || item->property("orientation").toInt() != Qt::Horizontal)
            continue;
        const int count = item->property("count").toInt();
        for (int i = 0; i + 1 < count; ++i)
            QMetaObject::invokeMethod(item, "moveItem", Q_ARG(int, count - 1), Q_ARG(int, i));
    }
}

ViewSlot *BaseLayout::slot(const char *name) const
{
    return m_tree ? m_tree->findChild<ViewSlot *>(QLatin1String(name)) : nullptr;
}

void BaseLayout::place(const char *slotName, QQuickItem *view) const
{
    ViewSlot *target = slot(slotName);
    if (!target) {
        qCWarning(lcLayout) << name() << "has no place" << slotName;
        return;
    }
    target->setView(view);
}

void BaseLayout::placeNew(const char *slotName, const QString &qmlUrl) const
{
    ViewSlot *target = slot(slotName);
    QQuickItem *view = target ? ViewFactory::create(QUrl(qmlUrl)) : nullptr;
    if (!view)
        return;
    view->setParent(target);
    target->setView(view);
}

bool BaseLayout::isLive()
{
    return GlobalModel::getInstance()->classMode() != ClassMode::PLAYBACK;
}

// Parents first: a container's children take their sizes from it.
static void polishTree(QQuickItem *item)
{
    item->ensurePolished();
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children)
        polishTree(child);
}

void BaseLayout::validateNow() const
{
    if (m_rootView)
        polishTree(m_rootView);
}

void BaseLayout::setStageNormal() const
{
    QQuickWindow *stage = m_rootView ? m_rootView->window() : nullptr;
    if (stage && stage->visibility() == QWindow::FullScreen)
        stage->showNormal();
}

void BaseLayout::setStageFullScreen() const
{
    if (QQuickWindow *stage = m_rootView ? m_rootView->window() : nullptr)
        stage->showFullScreen();
}
