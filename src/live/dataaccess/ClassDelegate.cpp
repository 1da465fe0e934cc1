#include "live/dataaccess/ClassDelegate.h"

#include "live/dataaccess/IClassService.h"
#include "live/dataaccess/ServiceLocator.h"

ClassDelegate::ClassDelegate() : m_service(ServiceLocator::instance()->classService()) {}

QSharedPointer<ozo::remoting::PendingCall> ClassDelegate::getInProgressClasses(const QString &username)
{
    return m_service->getInProgressClasses(username);
}

QSharedPointer<ozo::remoting::PendingCall> ClassDelegate::getUserClassList(const QString &username)
{
    return m_service->getUserClassList(username);
}

QSharedPointer<ozo::remoting::PendingCall> ClassDelegate::getClassById(double classId)
{
    return m_service->getClassById(classId);
}

QSharedPointer<ozo::remoting::PendingCall> ClassDelegate::getSessionById(double sessionId)
{
    return m_service->getSessionById(sessionId);
}

QSharedPointer<ozo::remoting::PendingCall> ClassDelegate::getClassByCourseGroup(const QString &courseCode, int groupNo)
{
    return m_service->getClassByCourseGroup(courseCode, groupNo);
}

QSharedPointer<ozo::remoting::PendingCall> ClassDelegate::finishClass(double number, const QString &first,
                                                                      const QString &second)
{
    return m_service->finishClass(number, first, second);
}
