#include "core/platform/IPermissions.h"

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

IPermissions *g_installed = nullptr;

} // namespace

IPermissions *IPermissions::instance()
{
    static LinuxPermissions onLinux;
    return g_installed ? g_installed : &onLinux;
}

void IPermissions::install(IPermissions *service)
{
    g_installed = service;
}
