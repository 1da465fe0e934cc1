/*
 * Keeps the one installed kit pointer in a function-local static slot, which install writes and
 * instance reads.
 */
#include "presenter/whiteboard/view/SlidePlayerKit.h"

#include "core/util/HookSlot.h"

namespace {
ISlidePlayerKit *&installed()
{
    static HookSlot<ISlidePlayerKit *> slot;
    return slot.value();
}
} // namespace

ISlidePlayerKit *ISlidePlayerKit::instance()
{
    return installed();
}

void ISlidePlayerKit::install(ISlidePlayerKit *kit)
{
    installed() = kit;
}
