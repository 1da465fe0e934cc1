/*
 * Matches replies to calls by a numeric id. add() stores a pair of handlers under a free id, and
 * resolve() takes the pair out and runs the one that fits the reply.
 */
#include "protocol/rtmp/TransactionTable.h"

#include <cmath>

namespace ozo::rtmp {

namespace {
// Only whole positive ids below 2^31 can be ours; anything else matches no call.
bool toId(double transactionId, quint32 *id)
{
    // Written as a negated range so that NaN, which fails every comparison, is refused too.
    if (!(transactionId >= 1 && transactionId < 2147483648.0) || std::floor(transactionId) != transactionId)
        return false;
    *id = quint32(transactionId);
    return true;
}
} // namespace

double TransactionTable::add(Handler onResult, Handler onError)
{
    quint32 id = m_next;
    // After 0x7FFFFFFF the ids start again at 1, so ones still waiting must be skipped.
    while (m_pending.contains(id))
        id = id >= 0x7FFFFFFF ? 1 : id + 1;
    m_next = id >= 0x7FFFFFFF ? 1 : id + 1;
    m_pending.insert(id, Pending{std::move(onResult), std::move(onError)});
    return double(id);
}

bool TransactionTable::isPending(double transactionId) const
{
    quint32 id = 0;
    return toId(transactionId, &id) && m_pending.contains(id);
}

bool TransactionTable::resolve(const RtmpCommand &reply)
{
    if (!reply.isResult() && !reply.isError())
        return false;
    quint32 id = 0;
    if (!toId(reply.transactionId, &id))
        return false;
    auto it = m_pending.find(id);
    if (it == m_pending.end())
        return false;
    Pending p = std::move(it.value());
    m_pending.erase(it);
    const Handler &h = reply.isResult() ? p.onResult : p.onError;
    if (h)
        h(reply);
    return true;
}

} // namespace ozo::rtmp
