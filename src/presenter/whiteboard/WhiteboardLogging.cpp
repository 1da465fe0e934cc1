#include "presenter/whiteboard/WhiteboardLogging.h"

// Dropped wire values and ignored keys at debug level; page and tool changes at info level.
Q_LOGGING_CATEGORY(lcWhiteboard, "ozo.presenter.whiteboard", QtInfoMsg)
