#pragma once

#include "protocol/remoting/PendingCall.h"

#include <QSharedPointer>
#include <QString>

/// The classes, class sessions and class lists of the gateway's "classService".
/// Each operation makes one call with its arguments in order and returns the pending call.
class IClassService
{
public:
    virtual ~IClassService() = default;

    /// The user's running class sessions: a list of rows, or null.
    virtual QSharedPointer<ozo::remoting::PendingCall> getInProgressClasses(const QString &username) = 0;
    virtual QSharedPointer<ozo::remoting::PendingCall> getUserSemesterList(const QString &username) = 0;
    virtual QSharedPointer<ozo::remoting::PendingCall> getUserClassList(const QString &username) = 0;
    virtual QSharedPointer<ozo::remoting::PendingCall> getInstitutionClassList(double institutionId) = 0;
    virtual QSharedPointer<ozo::remoting::PendingCall> getUserClassListBySemesterId(const QString &username,
                                                                                    double semesterId) = 0;
    virtual QSharedPointer<ozo::remoting::PendingCall> getClassStudents(double classId) = 0;
    virtual QSharedPointer<ozo::remoting::PendingCall> getClassById(double classId) = 0;
    /// One class-session record, or null.
    virtual QSharedPointer<ozo::remoting::PendingCall> getSessionById(double sessionId) = 0;
    virtual QSharedPointer<ozo::remoting::PendingCall> getClassByCourseGroup(const QString &courseCode,
                                                                             int groupNo) = 0;
    /// Declared by the gateway; the client ends classes through the media server instead.
    virtual QSharedPointer<ozo::remoting::PendingCall> finishClass(double number, const QString &first,
                                                                   const QString &second) = 0;
};
