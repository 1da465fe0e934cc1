#pragma once

#include "core/framework/Event.h"

/// The publisher chooser's answer: the user name a host chose for a live-camera tab.
class PresenterLiveMediaEvent : public Event
{
public:
    static inline const QString OWNER_SELECTED = QStringLiteral("owner_selected");

    PresenterLiveMediaEvent(const QString &type, const QString &owner) : Event(type), newOwner(owner) {}

    QString newOwner;
};
