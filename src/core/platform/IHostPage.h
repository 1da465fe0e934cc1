#pragma once

#include <QString>

/// The page that hosts the web edition: its browser's user agent, and closing its window.
/// On the desktop the shell installs one whose window is the application's own.
class IHostPage
{
public:
    virtual ~IHostPage() = default;
    virtual QString userAgent() const = 0;
    /// Opens the page-script address that closes the browser window.
    virtual void closeWindow() = 0;

    static void install(IHostPage *page);
    /// The installed page; without one, closing the window ends the application.
    static IHostPage *current();
    static void closeHostWindow();
};
