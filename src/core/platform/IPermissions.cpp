#include "core/platform/IPermissions.h"

#include "core/util/HookSlot.h"

#include <QTimer>

namespace {

class LinuxPermissions : public IPermissions
{
public:
    bool isGranted(const QString &) override { return true; }
    void request(const QString &, Answer answer) override
    {
        QTimer::singleShot(0, [answer] { answer(true); });
    }
};

IPermissions *&installed()
{
    static HookSlot<IPermissions *> slot;
    return slot.value();
}

} // namespace

IPermissions *IPermissions::instance()
{
    static LinuxPermissions onLinux;
    return installed() ? installed() : &onLinux;
}

void IPermissions::install(IPermissions *service)
{
    installed() = service;
}
