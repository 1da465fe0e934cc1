#include "protocol/rtmp/AcknowledgementCounter.h"

namespace ozo::rtmp {

std::optional<quint32> AcknowledgementCounter::addReceived(quint64 bytes)
{
    m_total += bytes;
    if (m_windowBytes == 0 || m_total - m_lastAcked < m_windowBytes)
        return std::nullopt;
    m_lastAcked = m_total;
    // The sequence number is the byte count so far, wrapping at 32 bits.
    return quint32(m_total & 0xFFFFFFFFu);
}

} // namespace ozo::rtmp
