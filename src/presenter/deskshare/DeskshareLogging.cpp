#include "presenter/deskshare/DeskshareLogging.h"

Q_LOGGING_CATEGORY(lcDeskshare, "ozo.presenter.deskshare")
