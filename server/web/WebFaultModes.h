#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace ozo::server {

/// Misbehaviour of the web side asked for on the command line, so tests can see how a client copes.
struct WebFaultModes
{
    enum class Config
    {
        None = 1,
        Missing,   ///< server.xml answers 404
        Malformed, ///< server.xml answers a document that is not well-formed XML
    };
    enum class Lookup
    {
        None = 1,
        Fail,    ///< the media-host lookup answers 500
        Garbage, ///< the media-host lookup answers 200 with something that is no host
    };

    Config config = Config::None;
    Lookup lookup = Lookup::None;
    /// Remoting operations ("getUserById" or "userService.getUserById") answered with an error record.
    QStringList remotingError;
    /// Remoting operations taken in and never answered.
    QStringList remotingNever;
    /// Remoting operations answered only after a delay, in milliseconds.
    QHash<QString, int> remotingLateMs;

    static bool names(const QStringList &list, const QString &service, const QString &operation)
    {
        return list.contains(operation) || list.contains(service + QLatin1Char('.') + operation);
    }
    bool errs(const QString &service, const QString &operation) const
    {
        return names(remotingError, service, operation);
    }
    bool neverAnswers(const QString &service, const QString &operation) const
    {
        return names(remotingNever, service, operation);
    }
    /// The delay for an operation, or -1.
    int lateMs(const QString &service, const QString &operation) const
    {
        return remotingLateMs.value(service + QLatin1Char('.') + operation, remotingLateMs.value(operation, -1));
    }
    bool any() const
    {
        return config != Config::None || lookup != Lookup::None || !remotingError.isEmpty() ||
               !remotingNever.isEmpty() || !remotingLateMs.isEmpty();
    }
};

} // namespace ozo::server
