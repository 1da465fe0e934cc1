#include "presenter/whiteboard/view/SlidePlayerKit.h"

namespace {
ISlidePlayerKit *g_kit = nullptr;
}

ISlidePlayerKit *ISlidePlayerKit::instance()
{
    return g_kit;
}

void ISlidePlayerKit::install(ISlidePlayerKit *kit)
{
    g_kit = kit;
}
