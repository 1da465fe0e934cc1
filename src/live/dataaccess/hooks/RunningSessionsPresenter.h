#pragma once

#include <QVariantList>
#include <functional>

/// Opens the list of the user's running class sessions. The list is a view of the application
/// shell, which sits above server access, so the shell installs how it is shown.
class RunningSessionsPresenter
{
public:
    /// rows: the running-session rows in the server's order; mobile: the phone's list.
    using Show = std::function<void(const QVariantList &rows, bool mobile)>;
    static void install(Show show);
    /// Shows the list; false when no shell installed a way to show it.
    static bool show(const QVariantList &rows, bool mobile);
};
