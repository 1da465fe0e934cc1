#include "shell/layout/LayoutManagerFactory.h"

#include "shell/layout/LayoutManager.h"
#include "shell/layout/LobbyLayout.h"
#include "shell/layout/MobileLayout.h"
#include "shell/layout/PresentationLayout.h"
#include "shell/layout/PresenterOnlyLayout.h"

ILayoutManager *LayoutManagerFactory::getLayoutManager(BaseModuleViewer *rootView, const QString &name)
{
    if (name == LayoutManager::PRESENTATION_LAYOUT)
        return PresentationLayout::getInstance(rootView);
    if (name == LayoutManager::LOBBY_LAYOUT)
        return LobbyLayout::getInstance(rootView);
    if (name == LayoutManager::PRESENTER_ONLY_LAYOUT)
        return PresenterOnlyLayout::getInstance(rootView);
    if (name == LayoutManager::MOBILE_LAYOUT)
        return MobileLayout::getInstance(rootView);
    return nullptr;
}

void LayoutManagerFactory::releaseLayouts()
{
    PresentationLayout::releaseInstance();
    LobbyLayout::releaseInstance();
    PresenterOnlyLayout::releaseInstance();
    MobileLayout::releaseInstance();
}
