#pragma once

#include <QLoggingCategory>

/// The log of the attendee list.
Q_DECLARE_LOGGING_CATEGORY(lcAttendance)
