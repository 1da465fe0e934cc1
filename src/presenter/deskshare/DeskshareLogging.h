#pragma once

#include <QLoggingCategory>

/// The log of the desk-share area.
Q_DECLARE_LOGGING_CATEGORY(lcDeskshare)
