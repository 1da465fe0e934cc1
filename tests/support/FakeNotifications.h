#pragma once

#include "core/platform/INotifications.h"

#include <QList>
#include <QStringList>

/// The phone's notifications for a test: records each one shown (id, title, body, action) and
/// each id cancelled. The test installs it.
class FakeNotifications : public INotifications
{
public:
    void show(const QString &id, const QString &title, const QString &body, const QString &action) override
    {
        shown << QStringList{id, title, body, action};
    }
    void cancel(const QString &id) override { cancelled << id; }
    bool isSupported() const override { return supported; }

    QList<QStringList> shown;
    QStringList cancelled;
    bool supported = true;
};
