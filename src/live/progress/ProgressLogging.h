#pragma once

#include <QLoggingCategory>

/// The conversion progress area: progress objects, their reports and the upload's writes.
Q_DECLARE_LOGGING_CATEGORY(lcProgress)
