#pragma once

#include "core/framework/CommandEvent.h"

#include <memory>

class WhiteboardShape;

/// A shape was finished, erased or edited and goes out whole.
class ShapesChangedEvent : public CommandEvent
{
public:
    static inline const QString SHAPE_CREATED = QStringLiteral("SHAPE_CREATED");
    ShapesChangedEvent(double panel, double page, std::shared_ptr<WhiteboardShape> newShape)
        : CommandEvent(SHAPE_CREATED), panel(panel), page(page), newShape(std::move(newShape))
    {
    }
    double panel;
    double page;
    std::shared_ptr<WhiteboardShape> newShape;
};
