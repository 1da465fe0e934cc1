#pragma once

#include "core/eventmanager/IEventList.h"

#include <QString>

/// The note's shared operations: the writer writes them, the loader carries them out.
class INoteEventList : public IEventList
{
public:
    virtual void changeNote(const QString &markup) = 0;
    virtual void changeGrant(const QString &username, bool allowed) = 0;
};
