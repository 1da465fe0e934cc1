#include "presenter/PresenterLogging.h"

// Tab changes at info level, so scripts and tests can follow a participant's presenter area.
Q_LOGGING_CATEGORY(lcPresenter, "ozo.presenter", QtInfoMsg)
