#pragma once

#include "presenter/whiteboard/vo/FramedShape.h"

/// The selection band; it is never written.
class Select : public FramedShape
{
public:
    Select() { type = 0; }
    std::shared_ptr<WhiteboardShape> clone() const override { return std::make_shared<Select>(*this); }
    void draw(QPainter &painter) const override;
};
