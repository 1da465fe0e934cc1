#include "shell/MobileShellViews.h"

#include "attendeelist/assets/AttendanceMobileAssets.h"
#include "core/assets/MobileAssetsFactory.h"
#include "core/lang/IGlobalLanguage.h"
#include "core/model/GlobalModel.h"
#include "core/view/QmlViewFactory.h"
#include "core/view/ViewFactory.h"
#include "live/connection/assets/ConnectionMobileAssets.h"
#include "live/dataaccess/hooks/RunningSessionsPresenter.h"
#include "media/assets/MediaMobileAssets.h"
#include "presenter/assets/PresenterMobileAssets.h"
#include "presenter/whiteboard/model/WhiteboardModel.h"
#include "shell/ShellLogging.h"
#include "shell/ShellViews.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

MobileShellViews::MobileShellViews(QQmlEngine *engine, QQuickWindow *window) : m_engine(engine), m_window(window)
{
    // The phone's icon sets, before any model takes its set from the factory; a factory already
    // in place stays, as the models that took their sets from it hold them.
    if (!GlobalModel::assetsFactory()) {
        ConnectionMobileAssets::install();
        AttendanceMobileAssets::install();
        PresenterMobileAssets::install();
        WhiteboardModel::install();
        MediaMobileAssets::install();
        m_assetsFactory = std::make_unique<MobileAssetsFactory>();
        GlobalModel::setAssetsFactory(m_assetsFactory.get());
    }
    m_viewFactory = std::make_unique<QmlViewFactory>(engine);
    ViewFactory::install(m_viewFactory.get());
    m_shellViews = std::make_unique<ShellViews>();
    IShellViews::install(m_shellViews.get());
    RunningSessionsPresenter::install([this](const QVariantList &rows, bool) { showRunningSessions(rows); });
}

MobileShellViews::~MobileShellViews()
{
    RunningSessionsPresenter::install({});
    // The root view belongs to the session-wide model: take it out before the window goes.
    if (QQuickItem *group = m_window ? m_window->findChild<QQuickItem *>(QStringLiteral("mainView")) : nullptr) {
        const QList<QQuickItem *> children = group->childItems();
        for (QQuickItem *child : children)
            child->setParentItem(nullptr);
    }
    if (IShellViews::current() == m_shellViews.get())
        IShellViews::install(nullptr);
    if (ViewFactory::current() == m_viewFactory.get())
        ViewFactory::install(nullptr);
    if (m_assetsFactory && GlobalModel::assetsFactory() == m_assetsFactory.get())
        GlobalModel::setAssetsFactory(nullptr);
}

void MobileShellViews::showRunningSessions(const QVariantList &rows)
{
    if (!m_window || !m_engine) {
        qCWarning(lcShellView) << "no window to show the running sessions over";
        return;
    }
    QQmlComponent component(m_engine, QUrl(SESSIONS_WINDOW_URL));
    QVariantMap properties{
        {QStringLiteral("classList"), rows},
        {QStringLiteral("lang"), QVariant::fromValue<QObject *>(GlobalModel::getInstance()->mLang())},
        {QStringLiteral("parent"), QVariant::fromValue(m_window->contentItem())}};
    QObject *list = component.createWithInitialProperties(properties, m_engine->rootContext());
    if (!list) {
        qCWarning(lcShellView).noquote() << "the running-session list could not be made:" << component.errorString();
        return;
    }
    QQmlEngine::setObjectOwnership(list, QQmlEngine::CppOwnership);
    list->setParent(m_window);
    // Joining a row closes the list; closed, it goes.
    QObject::connect(list, SIGNAL(closed()), list, SLOT(deleteLater()));
    QMetaObject::invokeMethod(list, "open");
}
