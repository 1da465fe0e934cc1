#include "live/dataaccess/hooks/PhoneFileBrowser.h"

static PhoneFileBrowser::Open &installed()
{
    static PhoneFileBrowser::Open open;
    return open;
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
