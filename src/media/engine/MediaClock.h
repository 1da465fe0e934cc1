#pragma once

#include <QtGlobal>

/// One monotonic millisecond clock for every capture and play thread, so a picture's capture time
/// can be compared with the time it is shown.
namespace MediaClock {
qint64 nowMs();
}
