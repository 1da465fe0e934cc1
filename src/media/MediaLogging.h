#pragma once

#include <QLoggingCategory>

/// The log of the audio and video area.
Q_DECLARE_LOGGING_CATEGORY(lcMedia)
