#pragma once

#include "presenter/whiteboard/vo/Rectangle.h"

/// An ellipse inscribed in the dragged frame.
class Circle : public Rectangle
{
public:
    Circle() { type = 3; }
    void draw(QPainter &painter) const override;
};
