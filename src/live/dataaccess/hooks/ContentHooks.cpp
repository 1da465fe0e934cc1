#include "live/dataaccess/hooks/ContentHooks.h"

namespace {
IPresenterContent *g_presenter = nullptr;
}

void ContentHooks::setPresenter(IPresenterContent *presenter)
{
    g_presenter = presenter;
}

IPresenterContent *ContentHooks::presenter()
{
    return g_presenter;
}
