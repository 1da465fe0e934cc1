#include "core/platform/INativeFileChooser.h"

#include "core/util/HookSlot.h"

namespace {
INativeFileChooser *&installed()
{
    static HookSlot<INativeFileChooser *> slot;
    return slot.value();
}
} // namespace

void INativeFileChooser::install(INativeFileChooser *chooser)
{
    installed() = chooser;
}

INativeFileChooser *INativeFileChooser::current()
{
    return installed();
}
