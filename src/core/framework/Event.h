#pragma once

#include <QString>

class QObject;

/// An event raised by type string on an EventDispatcher. Events that carry data derive from it;
/// listeners reach the data with as<T>().
class Event
{
public:
    explicit Event(const QString &type, bool bubbles = false, bool cancelable = false);
    virtual ~Event();

    const QString &type() const { return m_type; }
    bool bubbles() const { return m_bubbles; }
    bool cancelable() const { return m_cancelable; }
    /// The dispatcher that is delivering the event, set for the time of the dispatch.
    QObject *target() const { return m_target; }

    void preventDefault();
    bool isDefaultPrevented() const { return m_defaultPrevented; }

    template <typename T> T *as() { return dynamic_cast<T *>(this); }
    template <typename T> const T *as() const { return dynamic_cast<const T *>(this); }

private:
    friend class EventDispatcher;
    QString m_type;
    bool m_bubbles = false;
    bool m_cancelable = false;
    bool m_defaultPrevented = false;
    QObject *m_target = nullptr;
};
