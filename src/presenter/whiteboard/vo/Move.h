#pragma once

#include "presenter/whiteboard/vo/WhiteboardShape.h"

/// The move marker; it draws nothing.
class Move : public WhiteboardShape
{
public:
    Move() { type = -1; }
    std::shared_ptr<WhiteboardShape> clone() const override { return std::make_shared<Move>(*this); }
};
