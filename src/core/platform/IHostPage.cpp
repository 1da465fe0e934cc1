#include "core/platform/IHostPage.h"

#include "core/util/HookSlot.h"

#include <QCoreApplication>
#include <QTimer>

static IHostPage *&installed()
{
    static HookSlot<IHostPage *> slot;
    return slot.value();
}

void IHostPage::install(IHostPage *page)
{
    installed() = page;
}

IHostPage *IHostPage::current()
{
    return installed();
}

void IHostPage::closeHostWindow()
{
    if (installed()) {
        installed()->closeWindow();
        return;
    }
    // The window is the application's: leave on the next turn, after the caller has finished.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
}
