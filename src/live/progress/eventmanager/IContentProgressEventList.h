#pragma once

#include "core/eventmanager/IEventList.h"

#include <QString>

/// The one operation of a conversion progress object, shared by its writer and its loader.
class IContentProgressEventList : public IEventList
{
public:
    virtual void changeProgress(const QString &progress) = 0;
};
