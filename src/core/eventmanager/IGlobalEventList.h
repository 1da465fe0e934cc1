#pragma once

#include "core/eventmanager/IEventList.h"

#include <QString>

/// The global area's shared operations, shared by its writer and its loader.
class IGlobalEventList
{
public:
    virtual ~IGlobalEventList() = default;
    virtual void changeSessionOwner(const QString &userName, bool grant = true) = 0;
    virtual void changeLayout(const QString &layoutName) = 0;
};
