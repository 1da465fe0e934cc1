#pragma once

#include <memory>

class WhiteboardShape;

/// The operation of a whiteboard page's shared state.
class IWhiteboardPageEventList
{
public:
    virtual ~IWhiteboardPageEventList() = default;
    virtual void shapesChanged(double panel, double page, const std::shared_ptr<WhiteboardShape> &shape) = 0;
};
