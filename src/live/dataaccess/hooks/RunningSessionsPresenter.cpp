#include "live/dataaccess/hooks/RunningSessionsPresenter.h"

static RunningSessionsPresenter::Show &installed()
{
    static RunningSessionsPresenter::Show s;
    return s;
}

void RunningSessionsPresenter::install(Show show)
{
    installed() = std::move(show);
}

bool RunningSessionsPresenter::show(const QVariantList &rows, bool mobile)
{
    if (!installed())
        return false;
    installed()(rows, mobile);
    return true;
}
