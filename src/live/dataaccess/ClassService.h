#pragma once

#include "live/dataaccess/IClassService.h"
#include "protocol/remoting/RemotingService.h"

/// The client's "classService": IClassService on the remoting service base.
class ClassService : public ozo::remoting::RemotingService, public IClassService
{
public:
    QSharedPointer<ozo::remoting::PendingCall> getInProgressClasses(const QString &username) override;
    QSharedPointer<ozo::remoting::PendingCall> getUserSemesterList(const QString &username) override;
    QSharedPointer<ozo::remoting::PendingCall> getUserClassList(const QString &username) override;
    QSharedPointer<ozo::remoting::PendingCall> getInstitutionClassList(double institutionId) override;
    QSharedPointer<ozo::remoting::PendingCall> getUserClassListBySemesterId(const QString &username,
                                                                            double semesterId) override;
    QSharedPointer<ozo::remoting::PendingCall> getClassStudents(double classId) override;
    QSharedPointer<ozo::remoting::PendingCall> getClassById(double classId) override;
    QSharedPointer<ozo::remoting::PendingCall> getSessionById(double sessionId) override;
    QSharedPointer<ozo::remoting::PendingCall> getClassByCourseGroup(const QString &courseCode, int groupNo) override;
    QSharedPointer<ozo::remoting::PendingCall> finishClass(double number, const QString &first,
                                                           const QString &second) override;

protected:
    void declareOperations() override;
};
