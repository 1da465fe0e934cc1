#include "media/MediaLogging.h"

Q_LOGGING_CATEGORY(lcMedia, "ozo.media")
Q_LOGGING_CATEGORY(lcMediaEngine, "ozo.media.engine")
