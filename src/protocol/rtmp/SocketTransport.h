#pragma once

#include "protocol/rtmp/RtmpTransport.h"

#include <QAbstractSocket>

namespace ozo::rtmp {

/// An RtmpTransport over one socket of its subclass: forwards what is read and keeps the end
/// of the connection told once, as closed(), failed() or, after close(), finished().
class SocketTransport : public RtmpTransport
{
    Q_OBJECT

public:
    void close() override;

protected:
    using RtmpTransport::RtmpTransport;

    /// Called from the subclass's constructor, once its socket exists.
    void attach(QAbstractSocket &socket);
    /// Forgets how the previous connection ended; called when a new one opens.
    void resetEnd();
    /// Settles an error that close() caused or that came after the end; true when there is
    /// nothing left for the subclass to tell.
    bool settleError();
    /// As settleError(), for a disconnection.
    bool settleDisconnect();

    bool m_ended = false; // closed(), failed() or close() happened

private:
    void finish();

    QAbstractSocket *m_attached = nullptr;
    bool m_closing = false; // close() was called
    bool m_finished = false;
};

} // namespace ozo::rtmp
