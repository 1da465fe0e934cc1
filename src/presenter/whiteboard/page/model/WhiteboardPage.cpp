#include "presenter/whiteboard/page/model/WhiteboardPage.h"

#include "presenter/whiteboard/model/WhiteboardModel.h"

WhiteboardPage::WhiteboardPage(WhiteboardModel *tab, int index)
    : BaseModule(tab), m_index(index), m_whiteboardIndex(tab->index())
{
}
