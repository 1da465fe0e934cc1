#pragma once

#include <QLoggingCategory>

namespace ozo::rtmp {

Q_DECLARE_LOGGING_CATEGORY(lcRtmp)
/// Hex dumps of what goes over the wire; off unless enabled with QT_LOGGING_RULES.
Q_DECLARE_LOGGING_CATEGORY(lcRtmpWire)

/// A bounded hex dump for the wire category.
QByteArray hexDump(const QByteArray &bytes, qsizetype maxBytes = 256);

} // namespace ozo::rtmp
