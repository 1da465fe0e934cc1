#include "live/dataaccess/model/DataAccessSetup.h"

#include "core/util/ObjectTranslator.h"
#include "core/vo/User.h"

// The remoting channel is wired in with the remoting client; until then every call fails at once.
namespace {
QVariant unavailable()
{
    return QVariantMap{{QStringLiteral("message"), QStringLiteral("remoting unavailable")},
                       {QStringLiteral("exceptionType"), QStringLiteral("client.transport")},
                       {QStringLiteral("stacktrace"), QString()}};
}
} // namespace

void DataAccessSetup::setUpChannel(const QString &, int) {}

void DataAccessSetup::getUser(const QString &, ResultHandler, ErrorHandler onError)
{
    onError(unavailable());
}

void DataAccessSetup::getInProgressClasses(const QString &, ResultHandler, ErrorHandler onError)
{
    onError(unavailable());
}

void DataAccessSetup::getSessionById(double, ResultHandler, ErrorHandler onError)
{
    onError(unavailable());
}

void DataAccessSetup::confirmUser(const QString &username, std::function<void(const User *server)> done)
{
    getUser(
        username,
        [done](const QVariant &result) {
            const std::unique_ptr<User> user = userFrom(result);
            done(user.get());
        },
        [done](const QVariant &) { done(nullptr); });
}

std::unique_ptr<User> DataAccessSetup::userFrom(const QVariant &result)
{
    return ObjectTranslator::objectToInstance<User>(result);
}
