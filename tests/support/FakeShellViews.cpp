#include "support/FakeShellViews.h"

#include "core/model/GlobalModel.h"

FakeShellViews::FakeShellViews()
{
    for (const QString &name : {ILayoutManager::PRESENTATION_LAYOUT, ILayoutManager::LOBBY_LAYOUT,
                                ILayoutManager::PRESENTER_ONLY_LAYOUT, ILayoutManager::MOBILE_LAYOUT})
        m_layouts.insert(name, std::make_shared<FakeLayout>(name, &log));
    IShellViews::install(this);
}

FakeShellViews::~FakeShellViews()
{
    IShellViews::install(nullptr);
}

BaseModuleViewer *FakeShellViews::createRootView(GlobalModel *model, bool mobile)
{
    lastRootMobile = mobile;
    log << (mobile ? QStringLiteral("root:mobile") : QStringLiteral("root:desktop"));
    auto *view = new BaseModuleViewer;
    view->setModule(model);
    return view;
}

QQuickItem *FakeShellViews::createInfoPanel(GlobalModel *, bool mobile)
{
    log << (mobile ? QStringLiteral("info:mobile") : QStringLiteral("info:desktop"));
    return new QQuickItem;
}

ILayoutManager *FakeShellViews::getLayout(const QString &name, BaseModuleViewer *rootView)
{
    FakeLayout *layout = m_layouts.value(name).get();
    // Bound to the root view of the first request, as the real layouts are.
    if (layout && !layout->rootView)
        layout->rootView = rootView;
    return layout;
}
