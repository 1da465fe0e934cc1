#pragma once

#include "core/framework/Event.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

/// Raises events by type string. Listeners of a type run synchronously, in the order they were
/// added, before dispatchEvent returns. Several event constants may share one string; a listener of
/// that string receives all of them.
class EventDispatcher : public QObject
{
    Q_OBJECT
public:
    using Listener = std::function<void(Event &)>;

    explicit EventDispatcher(QObject *parent = nullptr);
    ~EventDispatcher() override;

    /// Adds a listener and returns its id. With a context object the listener goes away when the
    /// context is destroyed, so a listener never outlives what it captures.
    int addEventListener(const QString &type, Listener listener, QObject *context = nullptr);
    void removeEventListener(int id);
    /// Removes every listener that was added with this context.
    void removeEventListeners(QObject *context);
    bool hasEventListener(const QString &type) const;

    /// Delivers the event to the listeners of its type. A listener added during the dispatch is not
    /// called for it; one removed during the dispatch is not called any more. Returns false when a
    /// listener prevented the default of a cancelable event.
    bool dispatchEvent(Event &event);

private:
    struct Entry
    {
        int id = 0;
        QString type;
        Listener listener;
        QPointer<QObject> context;
        bool hasContext = false;
        bool removed = false;
    };
    QHash<QString, std::vector<std::shared_ptr<Entry>>> m_listeners;
    int m_nextId = 1;
};
