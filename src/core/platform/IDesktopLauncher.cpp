#include "core/platform/IDesktopLauncher.h"

#include "core/util/HookSlot.h"

static IDesktopLauncher *&installed()
{
    static HookSlot<IDesktopLauncher *> slot;
    return slot.value();
}

void IDesktopLauncher::install(IDesktopLauncher *launcher)
{
    installed() = launcher;
}

IDesktopLauncher *IDesktopLauncher::current()
{
    return installed();
}
