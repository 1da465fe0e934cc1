/*
 * Ends a remoting call once and hands its outcome to the handlers attached to it. Both finish
 * methods take the same path: refuse if the call has ended, set the flag, move the matching
 * handlers out of the object, clear the other kind, then run each through runIsolated. A result
 * first passes through the optional filter. Nothing here locks, so attaching and finishing must
 * not overlap across threads.
 */
#include "protocol/remoting/PendingCall.h"

#include "protocol/remoting/RemotingLogging.h"

#include <exception>
#include <utility>

namespace ozo::remoting {

namespace {

// A handler's exception is the handler's own fault: it is logged and the next handler runs.
template <typename Handler, typename Value>
void runIsolated(const PendingCall &call, const Handler &handler, const Value &value)
{
    try {
        handler(value);
    } catch (const std::exception &e) {
        qCWarning(lcRemoting).noquote().nospace()
            << "a handler of " << call.service() << "." << call.operation() << " failed: " << e.what();
    } catch (...) {
        qCWarning(lcRemoting).noquote().nospace()
            << "a handler of " << call.service() << "." << call.operation() << " failed";
    }
}

} // namespace

PendingCall::PendingCall(const QString &service, const QString &operation) : m_service(service), m_operation(operation)
{
}

PendingCall &PendingCall::addResultHandler(ResultHandler handler)
{
    // An empty std::function is dropped here, since calling one would throw
    // std::bad_function_call.
    if (!m_finished && handler)
        m_resultHandlers.append(std::move(handler));
    return *this;
}

PendingCall &PendingCall::addErrorHandler(ErrorHandler handler)
{
    if (!m_finished && handler)
        m_errorHandlers.append(std::move(handler));
    return *this;
}

void PendingCall::setResultFilter(ResultFilter filter)
{
    m_filter = std::move(filter);
}

bool PendingCall::finishWithResult(const QVariant &result)
{
    if (m_finished)
        return false;
    // Set before any handler runs, so a handler that calls either finish method gets false and
    // cannot end the call twice.
    m_finished = true;
    // Taken out first, so that what the handlers hold is released once they have run, and a handler
    // that adds another one changes nothing.
    const QList<ResultHandler> handlers = std::exchange(m_resultHandlers, {});
    m_errorHandlers.clear();
    QVariant value = result;
    if (m_filter) {
        try {
            value = m_filter(result);
        } catch (...) {
            qCWarning(lcRemoting).noquote().nospace()
                << "the result of " << m_service << "." << m_operation << " could not be read";
            // A throwing filter does not turn the call into a failure: the result handlers still
            // run, with a null QVariant.
            value = QVariant();
        }
    }
    for (const ResultHandler &handler : handlers)
        runIsolated(*this, handler, value);
    return true;
}

bool PendingCall::finishWithError(const ErrorRecord &error)
{
    if (m_finished)
        return false;
    m_finished = true;
    const QList<ErrorHandler> handlers = std::exchange(m_errorHandlers, {});
    m_resultHandlers.clear();
    for (const ErrorHandler &handler : handlers)
        runIsolated(*this, handler, error);
    return true;
}

} // namespace ozo::remoting
