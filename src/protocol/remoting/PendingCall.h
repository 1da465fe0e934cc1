#pragma once

#include "protocol/remoting/ErrorRecord.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

namespace ozo::remoting {

/// The handle of one remoting call. The caller attaches result and error handlers; the call ends
/// exactly once, with its answer, its failure or its time-out, whichever comes first, and whatever
/// comes after that is dropped. A handler that throws neither stops the others nor reaches the caller.
class PendingCall
{
public:
    using ResultHandler = std::function<void(const QVariant &result)>;
    using ErrorHandler = std::function<void(const ErrorRecord &error)>;
    /// Turns the answer's result into what the result handlers get (a record class, say).
    using ResultFilter = std::function<QVariant(const QVariant &result)>;

    PendingCall(const QString &service, const QString &operation);

    /// Handlers run in the order they were added. Handlers added after the call ended are not run.
    PendingCall &addResultHandler(ResultHandler handler);
    PendingCall &addErrorHandler(ErrorHandler handler);
    void setResultFilter(ResultFilter filter);

    QString service() const { return m_service; }
    QString operation() const { return m_operation; }
    bool isFinished() const { return m_finished; }

    /// Ends the call with a result (null for no result): the result handlers run. False, and nothing
    /// happens, when the call had ended already.
    bool finishWithResult(const QVariant &result);
    /// Ends the call with an error record: the error handlers run. False when it had ended already.
    bool finishWithError(const ErrorRecord &error);

private:
    QString m_service;
    QString m_operation;
    bool m_finished = false;
    QList<ResultHandler> m_resultHandlers;
    QList<ErrorHandler> m_errorHandlers;
    ResultFilter m_filter;
};

} // namespace ozo::remoting
