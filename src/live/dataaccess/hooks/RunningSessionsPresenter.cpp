#include "live/dataaccess/hooks/RunningSessionsPresenter.h"

#include "core/util/HookSlot.h"

static RunningSessionsPresenter::Show &installed()
{
    static HookSlot<RunningSessionsPresenter::Show> s;
    return s.value();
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
