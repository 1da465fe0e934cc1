#include "live/dataaccess/hooks/ContentHooks.h"

#include "core/util/HookSlot.h"

namespace {
IPresenterContent *&installed()
{
    static HookSlot<IPresenterContent *> slot;
    return slot.value();
}
} // namespace

void ContentHooks::setPresenter(IPresenterContent *presenter)
{
    installed() = presenter;
}

IPresenterContent *ContentHooks::presenter()
{
    return installed();
}
