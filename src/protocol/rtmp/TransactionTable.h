#pragma once

#include "protocol/rtmp/RtmpCommand.h"

#include <QHash>

#include <functional>

namespace ozo::rtmp {

/// Hands out transaction ids for calls that want an answer and routes each `_result` / `_error`
/// to the handlers of its call, once.
class TransactionTable
{
public:
    using Handler = std::function<void(const RtmpCommand &reply)>;

    /// A new transaction id (1, 2, ...; never 0) with its handlers; either may be empty.
    double add(Handler onResult, Handler onError);

    /// Routes an answer. Returns false when it is not an answer or no call waits for its id.
    /// The call is forgotten before its handler runs, so the handler may place new calls.
    bool resolve(const RtmpCommand &reply);

    /// Forgets every waiting call without running its handlers.
    void clear() { m_pending.clear(); }
    int pendingCount() const { return int(m_pending.size()); }
    bool isPending(double transactionId) const;

private:
    struct Pending
    {
        Handler onResult;
        Handler onError;
    };
    QHash<quint32, Pending> m_pending;
    quint32 m_next = 1;
};

} // namespace ozo::rtmp
