#pragma once

#include "server/http/HttpRequest.h"
#include "server/http/HttpResponse.h"
#include "server/rtmp/SharedPortServer.h"
#include "server/web/ContentRepository.h"
#include "server/web/ContentServlets.h"
#include "server/web/HttpConnection.h"
#include "server/web/LoginThrottle.h"
#include "server/web/RemotingServices.h"
#include "server/web/WebOptions.h"
#include "server/web/WebSessionStore.h"

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QQueue>
#include <QSet>
#include <QTcpServer>
#include <QThreadPool>

namespace ozo::server {

class ClassServer;

/// The web side of the local class server, on HTTP and HTTPS (the rtmps certificate), with an
/// HTTP/1.1 server of its own over HttpRequestParser rather than Qt HttpServer: Qt 6.4's server
/// bounds neither request heads nor bodies, and this one also holds an answer back for the
/// remoting fault modes. It serves, below the application path P (default "/Quilo"):
///   GET  /                      the login probe: "<scheme>_<host>:<port>P" as plain text
///   GET  P, P/                  the neutral page, titled "Quilo"
///   GET  P/login.jsp?dest=app   the login form (titled "Quilo-ورود"), or the user's page once logged in
///   POST P/login.jsp?dest=app   the credentials; the user's page (titled with the user name) and the
///                               session cookie, or the form again
///   GET  P/assets/server.xml    the configuration document
///   GET  /getms/get?<session>   the media host of a class session as plain text ("127.0.0.1:<rtmp port>")
///   POST P/gateway              the AMF remoting gateway (application/x-amf)
///   POST P/upload               the upload servlet (multipart), which stores and converts a document
///   POST P/convert              the conversion servlet (form): converts a stored document
///   GET  P/repo/<path>          the content repository, online recordings included
class WebServer : public QObject
{
    Q_OBJECT

public:
    static constexpr int kMaxConnections = 512;
    /// Of those, what one peer address may hold; its oldest connection that only waits for a
    /// request gives way to a new one.
    static constexpr int kMaxConnectionsPerAddress = 128;
    /// Request bodies held in memory (forms, remoting packets) by all connections together.
    static constexpr qint64 kMaxBodyBytesInMemory = 32 * 1024 * 1024;
    /// Upload bodies on their way into temporary files, all together.
    static constexpr qint64 kMaxUploadBytesInFlight = 256 * 1024 * 1024;
    /// Password checks waiting or running, per peer address and in all; past them a login is
    /// answered "busy". Checks are taken one address after another.
    static constexpr int kMaxChecksPerAddress = 8;
    static constexpr int kMaxChecks = 256;
    static constexpr int kCheckThreads = 2;

    /// media: the media side, whose seed (kept up to date by it), RTMP port and recordings this serves.
    WebServer(WebOptions options, ClassServer &media, QObject *parent = nullptr);
    ~WebServer() override;

    /// Prepares the repository and starts both listeners; false (with why) when one cannot listen.
    bool start(QString *error);
    void stop();

    /// The listeners by scheme, in the order of the ready line ("http", "https").
    QList<QPair<QString, quint16>> listeningPorts() const;

private:
    void accept(QTcpSocket *socket, bool secure);
    void handle(HttpConnection *c, const HttpRequest &request);
    void probe(HttpConnection *c);
    void loginPage(HttpConnection *c, const HttpRequest &request);
    void login(HttpConnection *c, const HttpRequest &request);
    /// Which of the connections from address (any, when empty) gives way first: the oldest that only
    /// waits for a request; none when every one is in the middle of one.
    HttpConnection *oldestWaiting(const QHostAddress *address) const;
    HttpConnection::BodyPlan planBody(HttpConnection *c, const HttpRequest &head);

    struct Check
    {
        QPointer<HttpConnection> connection;
        QString key;
        QString username;
        QString password;
        QString address;
    };
    void queueCheck(Check check);
    /// Starts waiting checks while threads are free, one address after another.
    void runChecks();
    void checkDone(const QString &address);
    void loginChecked(const QPointer<HttpConnection> &c, const QString &key, const QString &username, bool ok);
    void configuration(HttpConnection *c);
    void lookup(HttpConnection *c, const QByteArray &query);
    void gateway(HttpConnection *c, const HttpRequest &request);
    void repository(HttpConnection *c, const HttpRequest &request, const QByteArray &encodedPath);
    /// Whether the cookie's user may read a session's online recording: a member of the session
    /// or an administrator (anyone, without a cookie, when logins are not required).
    bool mayReadRecording(const SeedClassSession &session, const QString &user) const;
    /// "host:port" of an address as the client writes it (IPv6 in brackets).
    static QString hostText(const QHostAddress &address, quint16 port);
    QString loginAction() const;

    WebOptions m_options;
    ClassServer &m_media;
    ContentRepository m_repository;
    RemotingServices m_services;
    ContentServlets m_content;
    WebSessionStore m_sessions;
    QTcpServer m_http;
    SharedPortServer m_https{SharedPortServer::Mode::TlsOnly};
    QHash<HttpConnection *, quint64> m_connections; ///< with the order they came in
    quint64 m_nextOrder = 0;
    qint64 m_bodyBytesInMemory = 0;
    qint64 m_uploadBytesInFlight = 0;
    QThreadPool m_passwordChecks;
    LoginThrottle m_throttle;
    QHash<QString, QQueue<Check>> m_checks; ///< by peer address
    QList<QString> m_checkTurns;            ///< addresses with waiting checks, in the order they are served
    QHash<QString, int> m_checksOf;         ///< checks of each address, from the form until the answer
    int m_checksPending = 0;
    int m_checksRunning = 0;
};

} // namespace ozo::server
