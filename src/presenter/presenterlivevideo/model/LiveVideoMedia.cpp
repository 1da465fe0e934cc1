#include "presenter/presenterlivevideo/model/LiveVideoMedia.h"

#include "core/util/HookSlot.h"

namespace {
LiveVideoMedia::Functions &functions()
{
    static HookSlot<LiveVideoMedia::Functions> f;
    return f.value();
}
} // namespace

void LiveVideoMedia::install(Functions f)
{
    functions() = std::move(f);
}

void LiveVideoMedia::uninstall()
{
    functions() = {};
}

BaseModule *LiveVideoMedia::mediaState(const QString &username)
{
    return functions().mediaState ? functions().mediaState(username) : nullptr;
}

void LiveVideoMedia::setOnPresenter(BaseModule *state, bool onPresenter)
{
    if (state && functions().setOnPresenter)
        functions().setOnPresenter(state, onPresenter);
}

QVariantList LiveVideoMedia::participants()
{
    return functions().participants ? functions().participants() : QVariantList();
}
