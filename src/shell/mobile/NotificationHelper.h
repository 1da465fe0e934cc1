#pragma once

#include <QString>

/// The ongoing notification that stands for a live class while the program runs in the background.
class NotificationHelper
{
public:
    static inline const QString ID = QStringLiteral("t");
    static inline const QString ACTION = QStringLiteral("Open");
    static inline const QString UNSUPPORTED = QStringLiteral("Notifications can't be dispatched on this platform.");

    /// Shows body and title under ID, replacing one shown before; a device without notifications
    /// gets a message box instead.
    void notif(const QString &body, const QString &title);
    void cancelNotification();
};
