#include "shell/layout/PresenterOnlyLayout.h"

#include "core/eventmanager/BaseModuleViewer.h"
#include "presenter/model/PresenterModel.h"

QString PresenterOnlyLayout::name() const
{
    return PRESENTER_ONLY_LAYOUT;
}

QQuickItem *PresenterOnlyLayout::container() const
{
    return rootView();
}

QQuickItem *PresenterOnlyLayout::organize()
{
    emptyRootView();
    if (!buildTree(QStringLiteral("PresenterOnlyBoxes.qml")))
        return rootView();
    // The strip stays on stage, so the publishers' media keeps playing, but in a holder of no size.
    placeNew("publishersSlot", QStringLiteral("qrc:/qt/qml/Ozo/Attendeelist/view/PublishersPanel.qml"));
    place("presenterSlot", PresenterModel::getInstance()->view());
    placePlaybackBar();
    setStageFullScreen();
    validateNow();
    return rootView();
}
