#include "shell/command/GetConfigurationResponder.h"

#include "core/model/GlobalModel.h"
#include "core/vo/ClassMode.h"
#include "core/vo/ClassSession.h"
#include "core/vo/Configuration.h"
#include "core/vo/User.h"
#include "core/vo/UserRole.h"
#include "live/connection/events/ConnectEvent.h"
#include "live/connection/model/ConnectionModel.h"
#include "live/connection/model/ConnectionStatus.h"
#include "live/dataaccess/events/GetSessionEvent.h"
#include "live/dataaccess/events/GetUserEvent.h"
#include "live/dataaccess/hooks/DataAccessSetup.h"
#include "live/dataaccess/hooks/PlaybackStart.h"
#include "shell/ShellLogging.h"

static constexpr int kRemotingTimeoutMs = 20000;

void GetConfigurationResponder::fault(const QString &reason)
{
    qCWarning(lcConfiguration).noquote() << "configuration failed:" << m_url << reason;
    ConnectionModel::getInstance()->setConnectionStatus(ConnectionStatus::GET_CONFIGURATION_FAILED);
}

void GetConfigurationResponder::result(const QVariant &document)
{
    const QVariantMap root = document.toMap();
    const QVariant configurationTree = root.value(QStringLiteral("configuration"));
    std::unique_ptr<Configuration> configuration = Configuration::fromDocument(configurationTree);
    // A document without its root, or without the gateway the rest of the chain needs, fails the
    // step instead of leaving later steps to trip over missing values.
    if (!configuration || configuration->servicesURL().isEmpty()) {
        fault(QStringLiteral("not a configuration document"));
        return;
    }
    GlobalModel *global = GlobalModel::getInstance();
    configuration->setParent(global);
    DataAccessSetup::setUpChannel(
        global->protocol() + QStringLiteral("//") + global->host() + configuration->servicesURL(), kRemotingTimeoutMs);
    global->setConfiguration(configuration.release());

    const QVariantMap params = GlobalModel::initParams();
    if (params.value(QStringLiteral("lms")).toString() == QLatin1String("moodle")) {
        launchFromLms(params);
        return;
    }
    if (global->classMode() == ClassMode::LIVE) {
        GetUserEvent(params.value(QStringLiteral("username")).toString()).dispatch();
    } else if (global->classMode() == ClassMode::PLAYBACK) {
        bool ok = false;
        const double id = params.value(QStringLiteral("sessionid")).toString().toDouble(&ok);
        if (!ok) {
            ConnectionModel::getInstance()->setConnectionStatus(ConnectionStatus::GET_SESSION_INFO_FAILED);
            return;
        }
        GetSessionEvent(id).dispatch();
    }
}

User *GetConfigurationResponder::userFromLaunch(const QVariantMap &params)
{
    auto *user = new User;
    user->setUsername(params.value(QStringLiteral("user_username")).toString());
    user->setFirstName(params.value(QStringLiteral("user_firstname")).toString());
    user->setLastName(params.value(QStringLiteral("user_lastname")).toString());
    user->setRole(params.value(QStringLiteral("user_role")).toString().toInt());
    return user;
}

ClassSession *GetConfigurationResponder::sessionFromLaunch(const QVariantMap &params)
{
    auto *session = new ClassSession;
    session->setCourseName(params.value(QStringLiteral("session_coursename")).toString());
    session->setCourseCode(params.value(QStringLiteral("session_coursecode")).toString());
    session->setGroupNo(params.value(QStringLiteral("session_groupno")).toString().toInt());
    session->setRepositoryPath(params.value(QStringLiteral("session_repositorypath")).toString());
    session->setDatetime(params.value(QStringLiteral("session_datetime")).toString());
    session->setId(params.value(QStringLiteral("session_id")).toString().toDouble());
    session->setMustBeginTime(0);
    session->setMustEndTime(0);
    return session;
}

void GetConfigurationResponder::launchFromLms(const QVariantMap &params)
{
    GlobalModel *global = GlobalModel::getInstance();
    User *launched = userFromLaunch(params);
    ClassSession *session = sessionFromLaunch(params);
    launched->setParent(global);
    session->setParent(global);
    global->setSession(session);
    // A playback launch replays the session it names; it never joins the class live.
    if (global->classMode() == ClassMode::PLAYBACK) {
        if (session->getName().isEmpty() || !PlaybackStart::startOnline()) {
            qCWarning(lcConfiguration) << "a playback launch without a session to replay";
            ConnectionModel::getInstance()->setConnectionStatus(ConnectionStatus::GET_SESSION_INFO_FAILED);
        }
        return;
    }
    // Anyone can type launch parameters: the role comes from the server's own record of the user
    // when it has one; without one the launch grants no more than a student's rights.
    DataAccessSetup::confirmUser(launched->username(), [launched](const User *server) {
        GlobalModel *global = GlobalModel::getInstance();
        if (server) {
            launched->setRole(server->role());
            launched->setFirstName(server->firstName());
            launched->setLastName(server->lastName());
        } else if (launched->role() > UserRole::STUDENT) {
            launched->setRole(UserRole::STUDENT);
        }
        global->setCurrentUser(launched);
        ConnectEvent().dispatch();
    });
}
