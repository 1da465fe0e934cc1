#include "core/vo/UserAssets.h"

namespace {
UserAssets *s_instance = nullptr;
}

UserAssets *UserAssets::getInstance()
{
    if (!s_instance)
        s_instance = new UserAssets;
    return s_instance;
}

void UserAssets::releaseInstance()
{
    delete s_instance;
    s_instance = nullptr;
}
