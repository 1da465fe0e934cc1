#pragma once

#include "support/FakeHostPage.h"

#include <QString>
#include <QUrl>

#include <memory>

class ConnectionControl;
class DataAccessControl;
class FakeShellViews;
class GlobalControl;
class LocalClassServer;

/// This process in a class of the local class server as one participant of the web edition:
/// the server started and its certificate trusted, then join() sets the launch words, the
/// session-wide controllers and the user's login token, fetches the configuration and returns
/// once the media connection is up. The area controllers and models stay the test's own.
/// leave() takes everything down again; the fixture's end does too.
class ClassJoinFixture
{
public:
    /// The hosting page of the web edition: closing its window is only counted.
    using HostPage = FakeHostPage;

    ClassJoinFixture();
    ~ClassJoinFixture();
    ClassJoinFixture(const ClassJoinFixture &) = delete;
    ClassJoinFixture &operator=(const ClassJoinFixture &) = delete;

    /// Starts the server and trusts its development CA; false with the reason in errorString().
    bool startServer();
    LocalClassServer *server() const { return m_server.get(); }
    /// "127.0.0.1:<https port>", the host word of the launch parameters.
    QString httpsHost() const;
    /// "https://127.0.0.1:<port>/Quilo/", the web application's base.
    QUrl baseUrl() const;

    /// Plain shell views (FakeShellViews) for the root view and the layouts; off for a test that
    /// installs a QML view factory of its own. Set before join().
    bool fakeShellViews = true;
    /// The edition's launch word; set before join().
    QString platform = QStringLiteral("web");

    /// Joins class session 1001 as the user, logged in with his token, and waits until the
    /// media connection is up. The session-wide area is made but not started: see startGlobal().
    bool join(const QString &username, int timeoutMs = 20000);
    /// Starts the session-wide area's shared state, unless it has started already.
    void startGlobal();
    const HostPage &hostPage() const { return m_page; }
    QString errorString() const { return m_error; }

    /// The controllers and every singleton released, the hooks and the login token cleared.
    /// The server keeps running.
    void leave();

private:
    std::unique_ptr<LocalClassServer> m_server;
    HostPage m_page;
    std::unique_ptr<FakeShellViews> m_views;
    std::unique_ptr<GlobalControl> m_global;
    std::unique_ptr<DataAccessControl> m_dataAccess;
    std::unique_ptr<ConnectionControl> m_connection;
    bool m_joined = false;
    QString m_error;
};
