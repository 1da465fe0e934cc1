/*
 * Passes each request on to the playback model's single instance, fetched anew per call, so the
 * namespace keeps no state of its own.
 */
#include "presenter/deskshare/model/DeskshareClock.h"

#include "playback/model/PlaybackModel.h"

#include <cmath>
#include <limits>

namespace DeskshareClock {

EventDispatcher *events()
{
    return PlaybackModel::getInstance();
}

double elapsedTime()
{
    return PlaybackModel::getInstance()->elapsedTime();
}

QString streamName()
{
    return PlaybackModel::getInstance()->dsStreamName();
}

double streamTimeStamp()
{
    // The clock starts its time stamp at 0; without a replayed stream there is none.
    const PlaybackModel *clock = PlaybackModel::getInstance();
    // Not a number keeps "no stream yet" apart from a key recorded at 0. A name of "null" is not
    // empty, so the stored time is given then.
    return clock->dsStreamName().isEmpty() ? std::numeric_limits<double>::quiet_NaN() : clock->dsTS();
}

void setStream(const QString &name, double timeStamp)
{
    PlaybackModel *clock = PlaybackModel::getInstance();
    clock->setDsStreamName(name);
    clock->setDsTS(timeStamp);
}

void raise(const QString &type)
{
    PlaybackModel::getInstance()->raise(type);
}

} // namespace DeskshareClock
