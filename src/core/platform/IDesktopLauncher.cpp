#include "core/platform/IDesktopLauncher.h"

static IDesktopLauncher *s_launcher = nullptr;

void IDesktopLauncher::install(IDesktopLauncher *launcher)
{
    s_launcher = launcher;
}

IDesktopLauncher *IDesktopLauncher::current()
{
    return s_launcher;
}
