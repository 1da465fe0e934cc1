#include "presenter/whiteboard/WhiteboardLogging.h"

Q_LOGGING_CATEGORY(lcWhiteboard, "ozo.presenter.whiteboard")
