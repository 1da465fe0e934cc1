#include "core/framework/CommandEvent.h"

#include "core/framework/CommandDispatcher.h"

CommandEvent::CommandEvent(const QString &type, bool bubbles, bool cancelable) : Event(type, bubbles, cancelable) {}

bool CommandEvent::dispatch()
{
    CommandDispatcher *d = CommandDispatcher::getInstance();
    if (!d->hasEventListener(type()))
        return false;
    d->dispatchEvent(*this);
    return true;
}
