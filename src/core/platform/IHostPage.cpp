#include "core/platform/IHostPage.h"

#include <QCoreApplication>
#include <QTimer>

static IHostPage *s_hostPage = nullptr;

void IHostPage::install(IHostPage *page)
{
    s_hostPage = page;
}

IHostPage *IHostPage::current()
{
    return s_hostPage;
}

void IHostPage::closeHostWindow()
{
    if (s_hostPage) {
        s_hostPage->closeWindow();
        return;
    }
    // The window is the application's: leave on the next turn, after the caller has finished.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
}
