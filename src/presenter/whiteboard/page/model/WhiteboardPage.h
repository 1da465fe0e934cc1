#pragma once

#include "core/eventmanager/BaseModule.h"

class WhiteboardModel;

/// The base of a whiteboard page: its number within its tab; its permission is the tab's.
class WhiteboardPage : public BaseModule
{
    Q_OBJECT
    Q_PROPERTY(int index READ index CONSTANT)
    Q_PROPERTY(int whiteboardIndex READ whiteboardIndex CONSTANT)

public:
    WhiteboardPage(WhiteboardModel *tab, int index);

    int index() const { return m_index; }
    int whiteboardIndex() const { return m_whiteboardIndex; }

private:
    int m_index;
    int m_whiteboardIndex;
};
