/*
 * Ties a service to its channel and lets through only the operations it has declared. attach()
 * stores the channel and name, then has the subclass fill the list that call() checks. Accepted
 * calls go to the channel; others get a handle that fails later.
 */
#include "protocol/remoting/RemotingService.h"

#include "protocol/remoting/RemotingChannel.h"

#include <QTimer>

namespace ozo::remoting {

RemotingService::~RemotingService() = default;

// Defined here because getting the pointer out of the QPointer needs the complete RemotingChannel
// type.
RemotingChannel *RemotingService::channel() const
{
    return m_channel;
}

void RemotingService::declareOperation(const QString &operation)
{
    if (!m_operations.contains(operation))
        m_operations.append(operation);
}

void RemotingService::attach(RemotingChannel *channel, const QString &name)
{
    m_channel = channel;
    m_name = name;
    // Cleared so that registering again does not keep operations from an earlier registration.
    m_operations.clear();
    declareOperations();
}

QSharedPointer<PendingCall> RemotingService::call(const QString &operation, const QVariantList &parameters)
{
    // m_channel also becomes null when the channel is destroyed, and calls then fail as "Service
    // not registered".
    if (m_channel && m_operations.contains(operation))
        return m_channel->call(m_name, operation, parameters);
    auto pending = QSharedPointer<PendingCall>::create(m_name, operation);
    // Later, so that the caller's handlers are attached first, as for any answer.
    const QString message =
        m_channel ? QStringLiteral("Operation not declared") : QStringLiteral("Service not registered");
    QTimer::singleShot(0, [pending, message] {
        pending->finishWithError(ErrorRecord{message, QStringLiteral("client.notRegistered"), QString()});
    });
    return pending;
}

} // namespace ozo::remoting
