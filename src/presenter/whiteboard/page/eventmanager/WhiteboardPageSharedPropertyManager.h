#pragma once

#include "core/eventmanager/SharedPropertyManager.h"
#include "presenter/whiteboard/page/eventmanager/IWhiteboardPageEventList.h"

/// A whiteboard page's writer: each shape whole under its tab, page and index.
class WhiteboardPageSharedPropertyManager : public SharedPropertyManager, public IWhiteboardPageEventList
{
    Q_OBJECT
public:
    using SharedPropertyManager::SharedPropertyManager;

    void shapesChanged(double panel, double page, const std::shared_ptr<WhiteboardShape> &shape) override;
};
