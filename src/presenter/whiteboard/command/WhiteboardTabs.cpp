#include "presenter/whiteboard/command/WhiteboardTabs.h"

#include "presenter/model/PresenterModel.h"
#include "presenter/whiteboard/model/WhiteboardModel.h"

#include <cmath>

WhiteboardModel *whiteboardAt(double panel)
{
    if (!std::isfinite(panel) || panel != std::floor(panel) || panel < -1 || panel > 1e6)
        return nullptr;
    return qobject_cast<WhiteboardModel *>(PresenterModel::getInstance()->getPresenterModule(int(panel)));
}
