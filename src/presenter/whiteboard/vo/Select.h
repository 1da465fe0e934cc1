#pragma once

#include "presenter/whiteboard/vo/FramedShape.h"

/// The selection band; it is never written.
class Select : public FramedShape
{
public:
    Select() { type = 0; }
    void draw(QPainter &painter) const override;
};
