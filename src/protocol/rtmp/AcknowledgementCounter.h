#pragma once

#include <QtGlobal>

#include <optional>

namespace ozo::rtmp {

/// Counts the bytes received and says when an Acknowledgement is due: each time the count since the
/// last one reaches the window the peer set with Window Acknowledgement Size.
class AcknowledgementCounter
{
public:
    /// 0 turns acknowledgements off (the state before the peer names a window).
    void setWindowBytes(quint32 windowBytes) { m_windowBytes = windowBytes; }
    quint32 windowBytes() const { return m_windowBytes; }

    /// Adds received bytes; returns the sequence number to acknowledge when one is due.
    std::optional<quint32> addReceived(quint64 bytes);

    quint64 totalReceived() const { return m_total; }

private:
    quint32 m_windowBytes = 0;
    quint64 m_total = 0;
    quint64 m_lastAcked = 0;
};

} // namespace ozo::rtmp
