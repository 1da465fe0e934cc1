#include "live/dataaccess/command/GetSessionCommand.h"

#include "core/model/GlobalModel.h"
#include "core/util/ObjectTranslator.h"
#include "core/vo/ClassMode.h"
#include "core/vo/ClassSession.h"
#include "core/vo/ClassSessionStatus.h"
#include "live/LiveLogging.h"
#include "live/connection/events/ConnectEvent.h"
#include "live/connection/model/ConnectionModel.h"
#include "live/connection/model/ConnectionStatus.h"
#include "live/dataaccess/events/GetSessionEvent.h"
#include "live/dataaccess/hooks/DataAccessSetup.h"
#include "live/dataaccess/hooks/PlaybackStart.h"

void GetSessionCommand::execute(Event &event)
{
    const auto *e = event.as<GetSessionEvent>();
    if (!e)
        return;
    DataAccessSetup::getSessionById(
        e->sessionId,
        [](const QVariant &result) {
            ConnectionModel *connection = ConnectionModel::getInstance();
            const std::optional<QVariantMap> row = ObjectTranslator::fieldsOf(result);
            if (!row) {
                connection->setConnectionStatus(ConnectionStatus::GET_SESSION_INFO_FAILED);
                return;
            }
            GlobalModel *global = GlobalModel::getInstance();
            auto *session = new ClassSession(*row, global);
            // A row without its course cannot name a shared object, a stream or a recording.
            if (session->getName().isEmpty()) {
                delete session;
                connection->setConnectionStatus(ConnectionStatus::GET_SESSION_INFO_FAILED);
                return;
            }
            global->setSession(session);
            if (global->classMode() == ClassMode::LIVE) {
                if (session->status() == ClassSessionStatus::FINISHED) {
                    connection->setConnectionStatus(ConnectionStatus::GET_SESSION_INFO_FAILED);
                    return;
                }
                ConnectEvent().dispatch();
            } else if (global->classMode() == ClassMode::PLAYBACK) {
                if (!PlaybackStart::startOnline()) {
                    qCWarning(lcDataAccess) << "no playback source to replay the session with";
                    connection->setConnectionStatus(ConnectionStatus::GET_SESSION_INFO_FAILED);
                }
            }
        },
        [](const QVariant &) {
            ConnectionModel::getInstance()->setConnectionStatus(ConnectionStatus::GET_SESSION_INFO_FAILED);
        });
    ConnectionModel::getInstance()->setConnectionStatus(ConnectionStatus::GET_SESSION_INFO);
}
