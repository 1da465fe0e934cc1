#include "live/dataaccess/UserDelegate.h"

#include "live/dataaccess/IUserService.h"
#include "live/dataaccess/ServiceLocator.h"

UserDelegate::UserDelegate() : m_service(ServiceLocator::instance()->userService()) {}

QSharedPointer<ozo::remoting::PendingCall> UserDelegate::getUser(const QString &username)
{
    return m_service->getUserById(username);
}
