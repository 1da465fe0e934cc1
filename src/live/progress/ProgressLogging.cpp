/*
 * Defines the logging category that lets this area's messages be filtered by name.
 */
#include "live/progress/ProgressLogging.h"

Q_LOGGING_CATEGORY(lcProgress, "ozo.live.progress")
