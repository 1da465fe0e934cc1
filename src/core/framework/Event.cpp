#include "core/framework/Event.h"

Event::Event(const QString &type, bool bubbles, bool cancelable)
    : m_type(type), m_bubbles(bubbles), m_cancelable(cancelable)
{
}

Event::~Event() = default;

void Event::preventDefault()
{
    if (m_cancelable)
        m_defaultPrevented = true;
}
