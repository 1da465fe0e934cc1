#include "presenter/PresenterLogging.h"

Q_LOGGING_CATEGORY(lcPresenter, "ozo.presenter")
