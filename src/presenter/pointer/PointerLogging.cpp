#include "presenter/pointer/PointerLogging.h"

Q_LOGGING_CATEGORY(lcPointer, "ozo.presenter.pointer", QtInfoMsg)
