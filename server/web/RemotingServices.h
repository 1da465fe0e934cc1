#pragma once

#include "protocol/remoting/ErrorRecord.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

namespace ozo::server {

class ContentRepository;
class Seed;
struct SeedClassSession;
struct SeedUser;

/// The four services of the remoting gateway, answered from the seed and the content repository:
/// userService.getUserById, classService.getInProgressClasses and getSessionById,
/// fileService.getFiles and checkAvailability, dateService.getCurrentDate. Every other operation
/// the services declare answers an error record, as does any operation they do not declare.
class RemotingServices
{
public:
    /// The outcome of one call: a result, or an error record.
    struct Outcome
    {
        bool failed = false;
        QVariant result;
        remoting::ErrorRecord error;

        static Outcome ok(const QVariant &result) { return Outcome{false, result, {}}; }
        static Outcome fail(const QString &exceptionType, const QString &message)
        {
            return Outcome{true, {}, remoting::ErrorRecord{message, exceptionType, QString()}};
        }
    };

    static inline const QString kUnsupported = QStringLiteral("server.unsupported");
    static inline const QString kNoSuchOperation = QStringLiteral("server.noSuchOperation");
    static inline const QString kBadArguments = QStringLiteral("server.badArguments");
    static inline const QString kRefusedPath = QStringLiteral("server.refusedPath");
    static inline const QString kLoginRequired = QStringLiteral("server.loginRequired");
    static inline const QString kFault = QStringLiteral("server.fault");

    RemotingServices(const Seed &seed, const ContentRepository &repository);

    /// Whether the service declares the operation.
    static bool isDeclared(const QString &service, const QString &operation);

    /// caller: the logged-in user; empty when none is required (the development switch), which
    /// leaves the answers unrestricted.
    Outcome call(const QString &service, const QString &operation, const QVariantList &parameters,
                 const QString &caller = {}) const;
    /// Whether caller may read username's record: his own, a member's of one of his class
    /// sessions, or anyone's for an administrator (who may join every class).
    bool mayRead(const QString &caller, const QString &username) const;

    /// A "User" typed record of the user service: the fields of the client's User, never the password.
    QVariant userRecord(const SeedUser &user) const;
    /// A class-session row as the session service gives it (EndTime, Type, dateTime, classAdaptor).
    QVariant sessionRow(const SeedClassSession &session) const;
    /// A running-session row: classSessionForNow, sessionForNow with mustBeginDate and mustEndDate
    /// ({hour, minute}), and what the list shows: courseCode, courseName, groupNo, teacher.
    QVariant runningRow(const SeedClassSession &session) const;

private:
    Outcome getUserById(const QVariantList &parameters, const QString &caller) const;
    Outcome getInProgressClasses(const QVariantList &parameters) const;
    Outcome getSessionById(const QVariantList &parameters) const;
    Outcome getFiles(const QVariantList &parameters, const QString &caller) const;
    Outcome checkAvailability(const QVariantList &parameters, const QString &caller) const;
    /// Whether caller may look into a repository path: anywhere but another session's recording.
    bool mayLookInto(const QString &repositoryPath, const QString &caller) const;

    const Seed &m_seed;
    const ContentRepository &m_repository;
};

} // namespace ozo::server
