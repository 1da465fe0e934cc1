/*
 * Brings a whole client session up inside the test process against a local server, and takes it
 * down again. startServer() comes first, because join() needs the server's port, login token and
 * CA. join() then installs process-wide state, makes the controllers and dispatches the
 * configuration event that leads to the media connection. Since that state is global, two fixtures
 * joined at once would overwrite each other's. A success does not clear errorString(), so read it
 * only after a false return.
 */
#include "support/ClassJoinFixture.h"

#include "core/eventmanager/GlobalSharedPropertyManager.h"
#include "core/framework/HttpService.h"
#include "core/framework/LoginToken.h"
#include "core/framework/Services.h"
#include "core/model/GlobalModel.h"
#include "core/platform/TlsSettings.h"
#include "core/util/ObjectTranslator.h"
#include "core/util/Singletons.h"
#include "live/connection/control/ConnectionControl.h"
#include "live/connection/model/ConnectionModel.h"
#include "live/dataaccess/control/DataAccessControl.h"
#include "protocol/remoting/RemotingAliases.h"
#include "shell/control/GlobalControl.h"
#include "shell/events/GetConfigurationEvent.h"
#include "support/FakeShellViews.h"
#include "support/LocalClassServer.h"

#include <QtTest>

ClassJoinFixture::ClassJoinFixture() = default;

ClassJoinFixture::~ClassJoinFixture()
{
    leave();
}

bool ClassJoinFixture::startServer()
{
    ObjectTranslator::registerAliases();
    ozo::remoting::registerRemotingAliases();
    m_server = std::make_unique<LocalClassServer>();
    if (!m_server->start()) {
        m_error = m_server->errorString();
        return false;
    }
    TlsSettings::addCaFile(m_server->caFile());
    return true;
}

QString ClassJoinFixture::httpsHost() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_server->httpsPort());
}

QUrl ClassJoinFixture::baseUrl() const
{
    return QUrl(QStringLiteral("https://%1/Quilo/").arg(httpsHost()));
}

bool ClassJoinFixture::join(const QString &username, int timeoutMs)
{
    if (!m_server) {
        m_error = QStringLiteral("the server was not started");
        return false;
    }
    // Set before anything is installed, so that leave() also cleans up after a join that fails
    // halfway.
    m_joined = true;
    IHostPage::install(&m_page);
    if (fakeShellViews)
        m_views = std::make_unique<FakeShellViews>();
    GlobalModel::setInitParams({{QStringLiteral("mode"), QStringLiteral("live")},
                                {QStringLiteral("protocol"), QStringLiteral("https:")},
                                {QStringLiteral("host"), httpsHost()},
                                {QStringLiteral("platform"), platform},
                                {QStringLiteral("username"), username},
                                {QStringLiteral("sessionid"), QStringLiteral("1001")}});
    Services::getInstance()->addService(QStringLiteral("confService"), new HttpService);
    m_global = std::make_unique<GlobalControl>();
    m_dataAccess = std::make_unique<DataAccessControl>();
    m_connection = std::make_unique<ConnectionControl>();
    // The user has logged in on the web side: his token opens the gateway and the media connect.
    const QString token = m_server->loginToken(username);
    // The token has to be in place before the configuration event below starts the connection.
    if (token.isEmpty() || !LoginToken::set(token, baseUrl())) {
        m_error = QStringLiteral("no login token for ") + username + QStringLiteral(": ") + m_server->errorString();
        return false;
    }
    ConnectionModel *connection = ConnectionModel::getInstance();
    // The base's trailing slash matters: with it the path resolves to /Quilo/assets/server.xml,
    // without it to /assets/server.xml.
    GetConfigurationEvent(baseUrl().resolved(QUrl(QStringLiteral("assets/server.xml"))).toString()).dispatch();
    // qWaitFor keeps the event loop running, so network replies are handled while this waits.
    if (!QTest::qWaitFor([&] { return connection->netConnected(); }, timeoutMs)) {
        m_error = QStringLiteral("the media connection did not come up; the server said:\n") + m_server->log();
        return false;
    }
    return true;
}

void ClassJoinFixture::startGlobal()
{
    // Does nothing without a manager or once its state has moved past Created, so a repeated call
    // is harmless.
    GlobalModel *global = GlobalModel::getInstance();
    if (global->mSharedPropertyManager() &&
        global->mSharedPropertyManager()->state() == SharedPropertyManager::State::Created)
        global->initComponents();
}

void ClassJoinFixture::leave()
{
    // Makes a second call, such as the destructor's after an explicit leave(), do nothing.
    if (!m_joined)
        return;
    m_joined = false;
    // The controllers leave the dispatcher before it goes.
    m_connection.reset();
    m_dataAccess.reset();
    m_global.reset();
    Singletons::releaseAll();
    m_views.reset();
    // The hook points at a member of this fixture and must not outlive it.
    IHostPage::install(nullptr);
    LoginToken::clear();
    GlobalModel::setInitParams({});
}
