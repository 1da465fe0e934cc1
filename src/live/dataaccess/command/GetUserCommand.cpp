#include "live/dataaccess/command/GetUserCommand.h"

#include "core/model/GlobalModel.h"
#include "core/vo/User.h"
#include "live/connection/model/ConnectionModel.h"
#include "live/connection/model/ConnectionStatus.h"
#include "live/dataaccess/events/GetSessionEvent.h"
#include "live/dataaccess/events/GetUserEvent.h"
#include "live/dataaccess/events/ShowCourseListEvent.h"
#include "live/dataaccess/hooks/DataAccessSetup.h"

void GetUserCommand::execute(Event &event)
{
    const auto *e = event.as<GetUserEvent>();
    if (!e)
        return;
    DataAccessSetup::getUser(
        e->username,
        [](const QVariant &result) {
            ConnectionModel *connection = ConnectionModel::getInstance();
            std::unique_ptr<User> user = DataAccessSetup::userFrom(result);
            if (!user) {
                connection->setConnectionStatus(ConnectionStatus::GET_USER_INFO_FAILED);
                return;
            }
            GlobalModel *global = GlobalModel::getInstance();
            user->setParent(global);
            global->setCurrentUser(user.release());
            const QString sessionId = GlobalModel::initParams().value(QStringLiteral("sessionid")).toString();
            if (sessionId.isEmpty()) {
                ShowCourseListEvent().dispatch();
                return;
            }
            bool ok = false;
            const double id = sessionId.toDouble(&ok);
            if (!ok) {
                // A session id that is not a number names no session.
                connection->setConnectionStatus(ConnectionStatus::GET_SESSION_INFO_FAILED);
                return;
            }
            GetSessionEvent(id).dispatch();
        },
        [](const QVariant &) {
            ConnectionModel::getInstance()->setConnectionStatus(ConnectionStatus::GET_USER_INFO_FAILED);
        });
    ConnectionModel::getInstance()->setConnectionStatus(ConnectionStatus::GET_USER_INFO);
}
