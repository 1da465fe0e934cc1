#include "core/platform/IAppLifecycle.h"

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

IAppLifecycle *g_installed = nullptr;

} // namespace

IAppLifecycle *IAppLifecycle::instance()
{
    static LinuxLifecycle onLinux;
    return g_installed ? g_installed : &onLinux;
}

void IAppLifecycle::install(IAppLifecycle *service)
{
    g_installed = service;
}
