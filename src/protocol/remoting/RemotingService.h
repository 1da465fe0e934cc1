#pragma once

#include "protocol/remoting/PendingCall.h"

#include <QPointer>
#include <QSharedPointer>
#include <QStringList>
#include <QVariantList>

namespace ozo::remoting {

class RemotingChannel;

/// A named service of the gateway, the base of the client's service classes. It can call once a
/// channel has registered it; the registration makes it declare its operations by name.
class RemotingService
{
public:
    virtual ~RemotingService();

    QString name() const { return m_name; }
    RemotingChannel *channel() const;
    QStringList operations() const { return m_operations; }

protected:
    /// Declares each operation (declareOperation); run when a channel registers the service.
    virtual void declareOperations() = 0;
    void declareOperation(const QString &operation);

    /// One call of a declared operation with its parameters in order. Before the service is
    /// registered, or for an undeclared operation, the call fails on the next turn of the event loop
    /// with exceptionType "client.notRegistered".
    QSharedPointer<PendingCall> call(const QString &operation, const QVariantList &parameters = {});

private:
    friend class RemotingChannel;
    void attach(RemotingChannel *channel, const QString &name);

    QPointer<RemotingChannel> m_channel;
    QString m_name;
    QStringList m_operations;
};

} // namespace ozo::remoting
