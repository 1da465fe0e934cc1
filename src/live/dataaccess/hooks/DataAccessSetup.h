#pragma once

#include <QString>
#include <QVariant>
#include <functional>

class User;

/// The start-up chain's calls on the remoting services, in one place: the channel they run on and
/// the few operations the chain makes. Handlers run once: the result, or the error record.
class DataAccessSetup
{
public:
    using ResultHandler = std::function<void(const QVariant &result)>;
    using ErrorHandler = std::function<void(const QVariant &errorRecord)>;

    /// Points the remoting channel at the gateway and registers the four services on it.
    static void setUpChannel(const QString &gatewayUrl, int timeoutMs);
    /// For tests: a time-out that replaces the configured one (0 restores it).
    static void setTimeoutOverride(int timeoutMs);

    static void getUser(const QString &username, ResultHandler onResult, ErrorHandler onError);
    static void getInProgressClasses(const QString &username, ResultHandler onResult, ErrorHandler onError);
    static void getSessionById(double sessionId, ResultHandler onResult, ErrorHandler onError);

    /// Fetches the user's record to confirm what a launch claims: calls done with the server's
    /// record, or with none when the server has no such user or the call failed.
    static void confirmUser(const QString &username, std::function<void(const User *server)> done);

    /// The user record of an answer, or none (a null answer, or not a user record).
    static std::unique_ptr<User> userFrom(const QVariant &result);
};
