#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcMedia)
/// The capture, codec and stream layer under the media area.
Q_DECLARE_LOGGING_CATEGORY(lcMediaEngine)
