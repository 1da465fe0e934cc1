/*
 * Passes notifications to the platform's service under one fixed ID, so cancelling takes down what
 * was shown; without support an alert appears instead.
 */
#include "shell/mobile/NotificationHelper.h"

#include "core/alert/Alert.h"
#include "core/platform/INotifications.h"

void NotificationHelper::notif(const QString &body, const QString &title)
{
    INotifications *service = INotifications::instance();
    if (!service->isSupported()) {
        Alert::show(UNSUPPORTED);
        return;
    }
    service->show(ID, title, body, ACTION);
}

void NotificationHelper::cancelNotification()
{
    INotifications::instance()->cancel(ID);
}
