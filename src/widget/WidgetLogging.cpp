/*
 * Defines the widget code's log category, which Qt's logging rules address by name.
 */
#include "widget/WidgetLogging.h"

Q_LOGGING_CATEGORY(lcWidget, "ozo.widget")
