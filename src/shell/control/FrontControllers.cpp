#include "shell/control/FrontControllers.h"

#include "attendeelist/control/AttendanceControl.h"
#include "chat/control/ChatControl.h"
#include "core/framework/HttpService.h"
#include "core/framework/Services.h"
#include "live/connection/control/ConnectionControl.h"
#include "live/dataaccess/control/DataAccessControl.h"
#include "media/control/MediaControl.h"
#include "note/control/NoteControl.h"
#include "playback/control/PlaybackControl.h"
#include "presenter/control/PresenterControl.h"
#include "presenter/deskshare/control/DeskshareControl.h"
#include "presenter/pointer/control/PointerControl.h"
#include "presenter/whiteboard/control/WhiteboardControl.h"
#include "presenter/whiteboard/page/control/WhiteboardPageControl.h"
#include "shell/control/GlobalControl.h"

std::vector<std::unique_ptr<FrontController>> FrontControllers::makeAll()
{
    std::vector<std::unique_ptr<FrontController>> controllers;
    controllers.push_back(std::make_unique<AttendanceControl>());
    controllers.push_back(std::make_unique<ChatControl>());
    controllers.push_back(std::make_unique<ConnectionControl>());
    controllers.push_back(std::make_unique<DataAccessControl>());
    controllers.push_back(std::make_unique<DeskshareControl>());
    controllers.push_back(std::make_unique<GlobalControl>());
    controllers.push_back(std::make_unique<MediaControl>());
    controllers.push_back(std::make_unique<NoteControl>());
    controllers.push_back(std::make_unique<PlaybackControl>());
    controllers.push_back(std::make_unique<PointerControl>());
    controllers.push_back(std::make_unique<PresenterControl>());
    Services::getInstance()->addService(QStringLiteral("confService"), new HttpService);
    controllers.push_back(std::make_unique<WhiteboardControl>());
    controllers.push_back(std::make_unique<WhiteboardPageControl>());
    return controllers;
}
