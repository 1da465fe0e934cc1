/*
 * Sets up the two logging categories and a hex dump that cuts long input at maxBytes and then
 * appends its full size.
 */
#include "protocol/rtmp/RtmpLogging.h"

namespace ozo::rtmp {

Q_LOGGING_CATEGORY(lcRtmp, "ozo.live.rtmp", QtInfoMsg)
Q_LOGGING_CATEGORY(lcRtmpWire, "ozo.live.rtmp.wire", QtWarningMsg)

QByteArray hexDump(const QByteArray &bytes, qsizetype maxBytes)
{
    QByteArray out = bytes.left(maxBytes).toHex(' ');
    if (bytes.size() > maxBytes)
        out += " ... (" + QByteArray::number(bytes.size()) + " bytes)";
    return out;
}

} // namespace ozo::rtmp
