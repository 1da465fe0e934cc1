#include "shell/layout/LobbyLayout.h"

#include "attendeelist/model/AttendanceModel.h"
#include "chat/model/ChatModel.h"
#include "core/eventmanager/BaseModuleViewer.h"
#include "core/model/GlobalModel.h"
#include "note/model/NoteModel.h"
#include "presenter/model/PresenterModel.h"

QString LobbyLayout::name() const
{
    return LOBBY_LAYOUT;
}

QQuickItem *LobbyLayout::organize()
{
    emptyRootView();
    if (!buildTree(QStringLiteral("LobbyBoxes.qml")))
        return rootView();
    if (isLive())
        place("infoPanelSlot", GlobalModel::getInstance()->infoPanel());
    place("attendanceSlot", AttendanceModel::getInstance()->view());
    place("noteSlot", NoteModel::getInstance()->view());
    place("presenterSlot", PresenterModel::getInstance()->view());
    place("chatSlot", ChatModel::getInstance()->view());
    placeNew("publishersSlot", QStringLiteral("qrc:/qt/qml/Ozo/Attendeelist/view/PublishersPanel.qml"));
    placePlaybackBar();
    validateNow();
    setStageNormal();
    return rootView();
}
