#pragma once

#include "core/framework/CommandEvent.h"
#include "presenter/pointer/vo/OzoPoint.h"

/// The pointer moved over the content (or left it, as (-1, -1)).
class SharePointerMoveEvent : public CommandEvent
{
public:
    static inline const QString SHARE_POINTER_MOVE = QStringLiteral("SHARE_POINTER_MOVE");
    explicit SharePointerMoveEvent(const OzoPoint &pointerPosition)
        : CommandEvent(SHARE_POINTER_MOVE), pointerPosition(pointerPosition)
    {
    }
    OzoPoint pointerPosition;
};
