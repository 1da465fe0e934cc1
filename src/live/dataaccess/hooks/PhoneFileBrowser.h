#pragma once

#include <QString>
#include <functional>

/// The phone's own file browser, in a dialog over the application, showing documents. It is a
/// view of the application shell, which sits above server access, so the shell installs how it
/// is opened.
class PhoneFileBrowser
{
public:
    /// Runs for every file the user opens in the browser, while its dialog is up.
    using Chosen = std::function<void(const QString &localFile)>;
    using Open = std::function<void(Chosen chosen)>;

    static void install(Open open);
    /// Opens the browser; false when no shell installed one.
    static bool open(Chosen chosen);
};
