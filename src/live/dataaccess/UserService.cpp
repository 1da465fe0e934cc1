#include "live/dataaccess/UserService.h"

#include "core/util/ObjectTranslator.h"
#include "core/vo/User.h"

void UserService::declareOperations()
{
    declareOperation(QStringLiteral("getUserById"));
}

QSharedPointer<ozo::remoting::PendingCall> UserService::getUserById(const QString &username)
{
    auto pending = call(QStringLiteral("getUserById"), {username});
    // Whatever form the record came in, the handlers get a User, which has no place for a password.
    pending->setResultFilter([](const QVariant &result) -> QVariant {
        if (result.metaType() == QMetaType::fromType<QSharedPointer<User>>())
            return result;
        std::unique_ptr<User> user = ObjectTranslator::objectToInstance<User>(result);
        return user ? QVariant::fromValue(QSharedPointer<User>(user.release())) : QVariant();
    });
    return pending;
}
