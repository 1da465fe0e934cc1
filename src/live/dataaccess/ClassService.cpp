#include "live/dataaccess/ClassService.h"

void ClassService::declareOperations()
{
    declareOperation(QStringLiteral("getInProgressClasses"));
    declareOperation(QStringLiteral("getUserSemesterList"));
    declareOperation(QStringLiteral("getUserClassList"));
    declareOperation(QStringLiteral("getInstitutionClassList"));
    declareOperation(QStringLiteral("getUserClassListBySemesterId"));
    declareOperation(QStringLiteral("getClassStudents"));
    declareOperation(QStringLiteral("getClassById"));
    declareOperation(QStringLiteral("getSessionById"));
    declareOperation(QStringLiteral("getClassByCourseGroup"));
    declareOperation(QStringLiteral("finishClass"));
}

QSharedPointer<ozo::remoting::PendingCall> ClassService::getInProgressClasses(const QString &username)
{
    return call(QStringLiteral("getInProgressClasses"), {username});
}

QSharedPointer<ozo::remoting::PendingCall> ClassService::getUserSemesterList(const QString &username)
{
    return call(QStringLiteral("getUserSemesterList"), {username});
}

QSharedPointer<ozo::remoting::PendingCall> ClassService::getUserClassList(const QString &username)
{
    return call(QStringLiteral("getUserClassList"), {username});
}

QSharedPointer<ozo::remoting::PendingCall> ClassService::getInstitutionClassList(double institutionId)
{
    return call(QStringLiteral("getInstitutionClassList"), {institutionId});
}

QSharedPointer<ozo::remoting::PendingCall> ClassService::getUserClassListBySemesterId(const QString &username,
                                                                                      double semesterId)
{
    return call(QStringLiteral("getUserClassListBySemesterId"), {username, semesterId});
}

QSharedPointer<ozo::remoting::PendingCall> ClassService::getClassStudents(double classId)
{
    return call(QStringLiteral("getClassStudents"), {classId});
}

QSharedPointer<ozo::remoting::PendingCall> ClassService::getClassById(double classId)
{
    return call(QStringLiteral("getClassById"), {classId});
}

QSharedPointer<ozo::remoting::PendingCall> ClassService::getSessionById(double sessionId)
{
    return call(QStringLiteral("getSessionById"), {sessionId});
}

QSharedPointer<ozo::remoting::PendingCall> ClassService::getClassByCourseGroup(const QString &courseCode, int groupNo)
{
    return call(QStringLiteral("getClassByCourseGroup"), {courseCode, groupNo});
}

QSharedPointer<ozo::remoting::PendingCall> ClassService::finishClass(double number, const QString &first,
                                                                     const QString &second)
{
    return call(QStringLiteral("finishClass"), {number, first, second});
}
