#pragma once

#include <QString>
#include <QVariantList>

#include <functional>

class QQuickItem;
class myDialog;
class mySkinablePopUp;

/// The phone's pop-ups that the shell opens from C++, each made anew, opened modal over the
/// application and deleted once it has left the screen.
namespace PhoneDialogs {

inline const QString FILE_BROWSER_DIALOG_URL = QStringLiteral("qrc:/qt/qml/Ozo/Shell/mobile/FileBrowserDialog.qml");
inline const QString FILE_BROWSER_PANEL_URL = QStringLiteral("qrc:/qt/qml/Ozo/Shell/mobile/FileBrowserPanel.qml");
inline const QString SESSIONS_WINDOW_URL =
    QStringLiteral("qrc:/qt/qml/Ozo/Shell/view/MobileInProgressSessionsWindow.qml");

/// The phone file browser in its dialog, showing the home folder: saved-session packages when
/// packages is set, documents otherwise. chosen runs for every file the user opens. over: the
/// item it opens over, the application's window when none. None when no window or engine is there.
myDialog *openFileBrowser(bool packages, std::function<void(const QString &file)> chosen, QQuickItem *over = nullptr);

/// The running-session list of 600 by 400 with rows in the server's order.
mySkinablePopUp *showRunningSessions(const QVariantList &rows, QQuickItem *over = nullptr);

} // namespace PhoneDialogs
