#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace ozo::server {

/// Misbehaviour asked for on the command line, so tests can see how a client copes.
struct FaultModes
{
    bool refuseConnect = false;       ///< every connect: _error NetConnection.Connect.Rejected
    bool failConnect = false;         ///< every connect: _error NetConnection.Connect.Failed
    bool failFirstConnect = false;    ///< only the run's first connect: _error NetConnection.Connect.Failed
    int dropAfterMs = -1;             ///< close each connection this long after its connect succeeded
    QStringList refuseRegistration;   ///< area names or full object names whose registration fails
    QStringList neverAnswer;          ///< calls taken in and dropped: no effect, no answer
    QHash<QString, int> answerLateMs; ///< calls handled (effect and answer) only after a delay

    bool refusesRegistration(const QString &objectName, const QString &area) const
    {
        return refuseRegistration.contains(objectName) || refuseRegistration.contains(area);
    }
    bool neverAnswers(const QString &method) const { return neverAnswer.contains(method); }
    /// The delay for a call, or -1.
    int lateMs(const QString &method) const { return answerLateMs.value(method, -1); }
    bool any() const
    {
        return refuseConnect || failConnect || failFirstConnect || dropAfterMs >= 0 || !refuseRegistration.isEmpty() ||
               !neverAnswer.isEmpty() || !answerLateMs.isEmpty();
    }
};

} // namespace ozo::server
