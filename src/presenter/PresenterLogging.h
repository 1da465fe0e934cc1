#pragma once

#include <QLoggingCategory>

/// The log of the presenter area.
Q_DECLARE_LOGGING_CATEGORY(lcPresenter)
