#include "core/platform/INotifications.h"

#include "core/CoreLogging.h"

namespace {

class LinuxNotifications : public INotifications
{
public:
    void show(const QString &id, const QString &title, const QString &, const QString &) override
    {
        qCInfo(lcPlatform) << "ongoing notification" << id << title;
    }
    void cancel(const QString &id) override { qCInfo(lcPlatform) << "notification cancelled" << id; }
    bool isSupported() const override { return true; }
};

INotifications *g_installed = nullptr;

} // namespace

INotifications *INotifications::instance()
{
    static LinuxNotifications onLinux;
    return g_installed ? g_installed : &onLinux;
}

void INotifications::install(INotifications *service)
{
    g_installed = service;
}
