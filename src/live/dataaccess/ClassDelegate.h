#pragma once

#include "protocol/remoting/PendingCall.h"

#include <QSharedPointer>
#include <QString>

class IClassService;

/// The commands' way to "classService"; a command makes a new one each time it runs. It takes the
/// service from ServiceLocator when it is made.
class ClassDelegate
{
public:
    ClassDelegate();

    QSharedPointer<ozo::remoting::PendingCall> getInProgressClasses(const QString &username);
    QSharedPointer<ozo::remoting::PendingCall> getUserClassList(const QString &username);
    QSharedPointer<ozo::remoting::PendingCall> getClassById(double classId);
    QSharedPointer<ozo::remoting::PendingCall> getSessionById(double sessionId);
    QSharedPointer<ozo::remoting::PendingCall> getClassByCourseGroup(const QString &courseCode, int groupNo);
    QSharedPointer<ozo::remoting::PendingCall> finishClass(double number, const QString &first, const QString &second);

private:
    IClassService *m_service;
};
