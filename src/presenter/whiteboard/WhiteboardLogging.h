#pragma once

#include <QLoggingCategory>

/// The log of the whiteboard tabs.
Q_DECLARE_LOGGING_CATEGORY(lcWhiteboard)
