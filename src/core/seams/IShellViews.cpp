#include "core/seams/IShellViews.h"

static IShellViews *s_shellViews = nullptr;

void IShellViews::install(IShellViews *views)
{
    s_shellViews = views;
}

IShellViews *IShellViews::current()
{
    return s_shellViews;
}
