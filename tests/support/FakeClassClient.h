#pragma once

#include "protocol/rtmp/RtmpClient.h"
#include "protocol/rtmp/SharedObjectMessage.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVariantList>

/// A class participant for the server tests: an RtmpClient that connects with the class connect
/// arguments, answers the server's calls and records them, and keeps every shared-object message.
class FakeClassClient : public QObject
{
    Q_OBJECT

public:
    struct Answer
    {
        bool answered = false;
        bool ok = false;
        ozo::rtmp::RtmpCommand reply;
        qint64 atMs = -1; ///< when it came, on the test's clock
    };

    explicit FakeClassClient(QObject *parent = nullptr);

    /// The six connect arguments of a class client; claimedRole is what the client says of itself.
    static QVariantList connectArguments(const QString &username, const QString &session, int claimedRole = 1,
                                         bool invisible = false, const QString &loginToken = {});

    ozo::rtmp::RtmpClient client;

    /// Starts connecting; done() tells when connectFinished came.
    void connectTo(const QString &url, const QVariantList &arguments);
    bool connectDone() const { return m_connectDone; }
    ozo::rtmp::RtmpClient::ConnectResult result() const { return m_result; }
    QString resultCode() const { return m_code; }
    bool wasClosed() const { return m_closed; }

    /// A call that wants an answer; the answer lands in the returned slot.
    std::shared_ptr<Answer> call(const QString &method, const QVariantList &arguments);

    void use(const QString &objectName, bool persistent = true);
    void write(const QString &objectName, const QString &key, const QVariant &value);

    /// The server's calls on this client, in order: method and arguments.
    QList<QPair<QString, QVariantList>> serverCalls;
    bool hasCall(const QString &method) const;
    QVariantList callArguments(const QString &method) const;
    /// Every shared-object message received.
    QList<ozo::rtmp::SharedObjectMessage> sharedObjectMessages;
    /// The events received for one object, in order.
    QList<ozo::rtmp::SharedObjectEvent> eventsOf(const QString &objectName) const;
    /// Stream status codes, in order.
    QStringList streamCodes;

private:
    bool m_connectDone = false;
    ozo::rtmp::RtmpClient::ConnectResult m_result = ozo::rtmp::RtmpClient::ConnectResult::Failed;
    QString m_code;
    bool m_closed = false;
};
