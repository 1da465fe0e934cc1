#include "core/util/HookSlot.h"

#include <algorithm>
#include <vector>

namespace {

// Made by the first slot, so it outlives every slot at the end of the run.
std::vector<HookSlotBase *> &slots()
{
    static std::vector<HookSlotBase *> made;
    return made;
}

} // namespace

HookSlotBase::HookSlotBase()
{
    slots().push_back(this);
}

HookSlotBase::~HookSlotBase()
{
    std::vector<HookSlotBase *> &made = slots();
    made.erase(std::remove(made.begin(), made.end(), this), made.end());
}

void HookSlotBase::resetAll()
{
    // A copy: a reset drops the slot's function, whose captures may make a slot of their own.
    const std::vector<HookSlotBase *> made = slots();
    for (auto it = made.rbegin(); it != made.rend(); ++it)
        (*it)->reset();
}

int HookSlotBase::count()
{
    return static_cast<int>(slots().size());
}
