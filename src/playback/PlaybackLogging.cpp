#include "playback/PlaybackLogging.h"

Q_LOGGING_CATEGORY(lcPlaybackUnzip, "ozo.playback.unzip")
