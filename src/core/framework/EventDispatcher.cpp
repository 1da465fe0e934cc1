#include "core/framework/EventDispatcher.h"

EventDispatcher::EventDispatcher(QObject *parent) : QObject(parent) {}

EventDispatcher::~EventDispatcher()
{
    for (auto &list : m_listeners)
        for (auto &e : list)
            e->removed = true;
}

int EventDispatcher::addEventListener(const QString &type, Listener listener, QObject *context)
{
    auto entry = std::make_shared<Entry>();
    entry->id = m_nextId++;
    entry->type = type;
    entry->listener = std::move(listener);
    entry->context = context;
    entry->hasContext = context != nullptr;
    m_listeners[type].push_back(entry);
    if (context) {
        const int id = entry->id;
        QObject::connect(context, &QObject::destroyed, this, [this, id] { removeEventListener(id); });
    }
    return entry->id;
}

void EventDispatcher::removeEventListener(int id)
{
    for (auto it = m_listeners.begin(); it != m_listeners.end(); ++it) {
        auto &list = it.value();
        for (auto e = list.begin(); e != list.end(); ++e) {
            if ((*e)->id == id) {
                (*e)->removed = true;
                list.erase(e);
                if (list.empty())
                    m_listeners.erase(it);
                return;
            }
        }
    }
}

void EventDispatcher::removeEventListeners(QObject *context)
{
    std::vector<int> ids;
    for (const auto &list : std::as_const(m_listeners))
        for (const auto &e : list)
            if (e->hasContext && e->context == context)
                ids.push_back(e->id);
    for (int id : ids)
        removeEventListener(id);
}

bool EventDispatcher::hasEventListener(const QString &type) const
{
    return m_listeners.contains(type);
}

bool EventDispatcher::dispatchEvent(Event &event)
{
    const auto found = m_listeners.constFind(event.type());
    if (found == m_listeners.constEnd())
        return true;
    // A snapshot, so listeners may add or remove listeners while we deliver.
    const std::vector<std::shared_ptr<Entry>> snapshot = found.value();
    QPointer<EventDispatcher> self(this);
    QObject *previousTarget = event.m_target;
    event.m_target = this;
    for (const auto &e : snapshot) {
        if (e->removed || (e->hasContext && !e->context))
            continue;
        e->listener(event);
        if (!self)
            break; // a listener destroyed this dispatcher
    }
    event.m_target = previousTarget;
    return !event.isDefaultPrevented();
}
