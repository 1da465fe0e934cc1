#include "shell/ShellViews.h"

#include "core/eventmanager/BaseModuleViewer.h"
#include "core/model/GlobalModel.h"
#include "core/view/ViewFactory.h"
#include "shell/layout/LayoutManagerFactory.h"

#include <QQuickItem>

BaseModuleViewer *ShellViews::createRootView(GlobalModel *model, bool mobile)
{
    QQuickItem *view = ViewFactory::create(QUrl(mobile ? MOBILE_MAIN_VIEW_URL : MAIN_VIEW_URL), model);
    auto *root = qobject_cast<BaseModuleViewer *>(view);
    if (!root)
        delete view;
    return root;
}

QQuickItem *ShellViews::createInfoPanel(GlobalModel *model, bool mobile)
{
    return ViewFactory::create(QUrl(mobile ? INFO_PANEL_MOBILE_URL : INFO_PANEL_URL), nullptr,
                               {{QStringLiteral("model"), QVariant::fromValue(static_cast<BaseModule *>(model))}});
}

ILayoutManager *ShellViews::getLayout(const QString &name, BaseModuleViewer *rootView)
{
    return LayoutManagerFactory::getLayoutManager(rootView, name);
}
