#pragma once

#include <QString>

class BaseModuleViewer;
class GlobalModel;
class ILayoutManager;
class QQuickItem;

/// What the session-wide model needs of the application shell, which sits above the core: the
/// root view, the information bar and the layouts. The shell installs it before the model is made.
class IShellViews
{
public:
    virtual ~IShellViews() = default;
    /// A new root view (MainView, or MobileMainView on phones) whose module is the model.
    virtual BaseModuleViewer *createRootView(GlobalModel *model, bool mobile) = 0;
    /// A new information bar given the model.
    virtual QQuickItem *createInfoPanel(GlobalModel *model, bool mobile) = 0;
    /// The layout of that name for the root view, or none for a name the shell does not know.
    virtual ILayoutManager *getLayout(const QString &name, BaseModuleViewer *rootView) = 0;

    static void install(IShellViews *views);
    static IShellViews *current();
};
