#include "core/platform/INotifications.h"

#include "core/CoreLogging.h"
#include "core/util/HookSlot.h"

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

INotifications *&installed()
{
    static HookSlot<INotifications *> slot;
    return slot.value();
}

} // namespace

INotifications *INotifications::instance()
{
    static LinuxNotifications onLinux;
    return installed() ? installed() : &onLinux;
}

void INotifications::install(INotifications *service)
{
    installed() = service;
}
