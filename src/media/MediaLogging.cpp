#include "media/MediaLogging.h"

Q_LOGGING_CATEGORY(lcMedia, "ozo.media")
