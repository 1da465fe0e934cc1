/*
 * Wraps an RtmpClient for tests and records what the server sends, so that a test can act first
 * and examine the outcome later. The constructor connects handlers and signals before any
 * connection exists, so early calls from the server are not lost. connectTo(), call(), use() and
 * write() only start something; the results arrive through the event loop, which the test must
 * keep running. The recorded lists grow over the client's whole life, across reconnects too.
 */
#include "support/FakeClassClient.h"

#include <QElapsedTimer>

using namespace ozo::rtmp;

namespace {
// One clock for the process, started at first use, so reply times of different clients can be
// compared.
QElapsedTimer &testClock()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock;
}
} // namespace

FakeClassClient::FakeClassClient(QObject *parent) : QObject(parent)
{
    // Starts the clock now; otherwise the first reply would start it and read about 0.
    testClock();
    for (const QString &method : {QStringLiteral("onBWCheck"), QStringLiteral("onBWDone"), QStringLiteral("syncTime"),
                                  QStringLiteral("disconnectionNotice")}) {
        // The method name is captured by value, because the handler outlives the loop. Each
        // handler answers with a null value.
        client.registerHandler(method, [this, method](const QVariantList &args) {
            serverCalls.append({method, args});
            return QVariant();
        });
    }
    connect(&client, &RtmpClient::connectFinished, this,
            [this](RtmpClient::ConnectResult result, const QString &code, const QVariantMap &) {
                m_connectDone = true;
                m_result = result;
                m_code = code;
            });
    connect(&client, &RtmpClient::closed, this, [this] { m_closed = true; });
    connect(&client, &RtmpClient::sharedObjectMessageReceived, this,
            [this](const SharedObjectMessage &m) { sharedObjectMessages.append(m); });
    connect(&client, &RtmpClient::streamStatus, this, [this](quint32, const QVariantMap &info) {
        streamCodes.append(info.value(QStringLiteral("code")).toString());
    });
}

// The session is split at underscores: "ART_3_x" gives course code "ART", group 3.0 and datetime
// "x". Missing parts do not fail: "ART" alone gives group 0.0 and an empty datetime. The unsplit
// session is also passed as the fifth argument.
QVariantList FakeClassClient::connectArguments(const QString &username, const QString &session, int claimedRole,
                                               bool invisible, const QString &loginToken)
{
    const QVariantMap user{{QStringLiteral("firstName"), QStringLiteral("F")},
                           {QStringLiteral("lastName"), QStringLiteral("L")},
                           {QStringLiteral("username"), username},
                           {QStringLiteral("role"), double(claimedRole)},
                           {QStringLiteral("status"), 1.0},
                           {QStringLiteral("gender"), 1.0}};
    const QStringList parts = session.split(QLatin1Char('_'));
    const QVariantMap record{{QStringLiteral("id"), 20.0},
                             {QStringLiteral("classId"), 2.0},
                             {QStringLiteral("courseCode"), parts.value(0)},
                             {QStringLiteral("groupNo"), parts.value(1).toDouble()},
                             {QStringLiteral("datetime"), parts.value(2)},
                             {QStringLiteral("status"), 2.0}};
    return {QStringLiteral("quilo-participant"), user, record, loginToken, session, invisible};
}

void FakeClassClient::connectTo(const QString &url, const QVariantList &arguments)
{
    // Cleared first, so a wait does not end on the previous connection's flags. The result and
    // code keep their old values until connectFinished arrives.
    m_connectDone = false;
    m_closed = false;
    client.connectToServer(url, arguments);
}

std::shared_ptr<FakeClassClient::Answer> FakeClassClient::call(const QString &method, const QVariantList &arguments)
{
    // Shared by the caller and both callbacks, so a late reply still has somewhere to write if the
    // caller has let go. Until a reply comes, answered tells that ok and reply mean nothing yet.
    auto answer = std::make_shared<Answer>();
    const auto onResult = [answer](const RtmpCommand &reply) {
        answer->answered = true;
        answer->ok = true;
        answer->reply = reply;
        answer->atMs = testClock().elapsed();
    };
    const auto onError = [answer](const RtmpCommand &reply) {
        answer->answered = true;
        answer->ok = false;
        answer->reply = reply;
        answer->atMs = testClock().elapsed();
    };
    client.call(method, arguments, onResult, onError);
    return answer;
}

void FakeClassClient::use(const QString &objectName, bool persistent)
{
    SharedObjectMessage m;
    m.name = objectName;
    m.persistent = persistent;
    SharedObjectEvent e;
    e.type = SharedObjectEvent::Use;
    m.events = {e};
    client.sendSharedObjectMessage(m);
}

void FakeClassClient::write(const QString &objectName, const QString &key, const QVariant &value)
{
    SharedObjectMessage m;
    m.name = objectName;
    m.persistent = true;
    // Sends a request only; nothing is added to sharedObjectMessages here. The object is addressed
    // as persistent, with no choice as in use().
    m.events = {SharedObjectEvent::change(SharedObjectEvent::RequestChange, key, value)};
    client.sendSharedObjectMessage(m);
}

bool FakeClassClient::hasCall(const QString &method) const
{
    for (const auto &c : serverCalls) {
        if (c.first == method)
            return true;
    }
    return false;
}

// Gives the arguments of the first matching call, not the latest. An empty list can also mean a
// call without arguments; hasCall() tells the two apart.
QVariantList FakeClassClient::callArguments(const QString &method) const
{
    for (const auto &c : serverCalls) {
        if (c.first == method)
            return c.second;
    }
    return {};
}

// Joins the events in order of arrival and drops the message boundaries: messages with one and two
// events give a list of three.
QList<SharedObjectEvent> FakeClassClient::eventsOf(const QString &objectName) const
{
    QList<SharedObjectEvent> out;
    for (const SharedObjectMessage &m : sharedObjectMessages) {
        if (m.name == objectName)
            out += m.events;
    }
    return out;
}
