#pragma once

#include "presenter/pointer/vo/OzoPoint.h"

/// The operations of the pointer's shared state, written by the writer and applied by the loader.
class IPointerEventList
{
public:
    virtual ~IPointerEventList() = default;
    virtual void pointerMoved(const OzoPoint &point) = 0;
    virtual void changePointerStatus(bool enabled) = 0;
};
