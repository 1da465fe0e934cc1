/*
 * Defines the two playback logging categories, for unpacking and loading.
 */
#include "playback/PlaybackLogging.h"

Q_LOGGING_CATEGORY(lcPlaybackUnzip, "ozo.playback.unzip")
Q_LOGGING_CATEGORY(lcPlaybackLoad, "ozo.playback.load")
