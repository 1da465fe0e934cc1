#pragma once

#include <QString>

class EventDispatcher;

/// What the desk share reads and writes of the playback clock: its position, the replayed
/// desk-share stream with the recorded time of its key, and the clock's events ("seek",
/// "cursor_location_changed") that the playback relay follows.
namespace DeskshareClock {
/// The clock that raises the events.
EventDispatcher *events();
/// The position in ms.
double elapsedTime();
/// The replayed stream; empty before the first one, "null" after a reset.
QString streamName();
/// The recorded time of the stream's key in ms; not a number before the first one.
double streamTimeStamp();
void setStream(const QString &name, double timeStamp);
/// Raises an event of that type on the clock.
void raise(const QString &type);
} // namespace DeskshareClock
