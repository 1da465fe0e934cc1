#pragma once

#include <QLoggingCategory>

/// The attendance area's log lines: keys ignored, writes and grants refused.
Q_DECLARE_LOGGING_CATEGORY(lcAttendance)
