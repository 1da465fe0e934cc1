#include "core/platform/IAppLifecycle.h"

#include "core/util/HookSlot.h"

#include <QCoreApplication>

namespace {

class LinuxLifecycle : public IAppLifecycle
{
public:
    void quit(int exitCode) override { QCoreApplication::exit(exitCode); }
    // A desktop neither sleeps under a running program nor suspends it in the background.
    void setKeepAwake(bool) override {}
    void setRunInBackground(bool) override {}
};

IAppLifecycle *&installed()
{
    static HookSlot<IAppLifecycle *> slot;
    return slot.value();
}

} // namespace

IAppLifecycle *IAppLifecycle::instance()
{
    static LinuxLifecycle onLinux;
    return installed() ? installed() : &onLinux;
}

void IAppLifecycle::install(IAppLifecycle *service)
{
    installed() = service;
}
