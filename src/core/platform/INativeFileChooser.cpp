#include "core/platform/INativeFileChooser.h"

namespace {
INativeFileChooser *g_chooser = nullptr;
}

void INativeFileChooser::install(INativeFileChooser *chooser)
{
    g_chooser = chooser;
}

INativeFileChooser *INativeFileChooser::current()
{
    return g_chooser;
}
