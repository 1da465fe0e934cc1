#pragma once

#include "presenter/whiteboard/vo/Rectangle.h"

/// An ellipse inscribed in the dragged frame.
class Circle : public Rectangle
{
public:
    std::shared_ptr<WhiteboardShape> clone() const override { return std::make_shared<Circle>(*this); }
    Circle() { type = 3; }
    void draw(QPainter &painter) const override;
};
