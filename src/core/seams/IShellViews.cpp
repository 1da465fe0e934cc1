#include "core/seams/IShellViews.h"

#include "core/util/HookSlot.h"

static IShellViews *&installed()
{
    static HookSlot<IShellViews *> slot;
    return slot.value();
}

void IShellViews::install(IShellViews *views)
{
    installed() = views;
}

IShellViews *IShellViews::current()
{
    return installed();
}
