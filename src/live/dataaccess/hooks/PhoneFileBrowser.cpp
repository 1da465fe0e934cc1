#include "live/dataaccess/hooks/PhoneFileBrowser.h"

#include "core/util/HookSlot.h"

static PhoneFileBrowser::Open &installed()
{
    static HookSlot<PhoneFileBrowser::Open> open;
    return open.value();
}

void PhoneFileBrowser::install(Open open)
{
    installed() = std::move(open);
}

bool PhoneFileBrowser::open(Chosen chosen)
{
    if (!installed())
        return false;
    installed()(std::move(chosen));
    return true;
}
