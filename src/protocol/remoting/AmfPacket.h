#pragma once

#include "protocol/amf/AmfTypes.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace ozo::remoting {

/// The framing of an AMF remoting request or answer over HTTP: a version, packet headers and
/// messages, each header and message body an AMF0 value kept here as its bytes. Decoding checks every
/// length against the bytes left; a body of unknown length (0xFFFFFFFF) ends where its AMF0 value does.
struct AmfPacket
{
    struct Header
    {
        QString name;
        bool mustUnderstand = false;
        QByteArray value;
    };
    struct Message
    {
        QString targetUri;   ///< what to call, or for an answer the request's response URI + "/onResult" / "/onStatus"
        QString responseUri; ///< where the answer goes ("/1", "/2" ...)
        QByteArray body;
    };

    quint16 version = 3;
    QList<Header> headers;
    QList<Message> messages;

    /// The packet's bytes; empty when a name is longer than 65535 bytes of UTF-8.
    QByteArray encode() const;
    /// False when the bytes are no complete packet (trailing bytes included); *packet is then unspecified.
    static bool decode(const QByteArray &bytes, AmfPacket *packet, amf::DecodeLimits limits = {});
};

} // namespace ozo::remoting
