#include "presenter/whiteboard/page/eventmanager/WhiteboardPageEventLoader.h"

#include "presenter/whiteboard/WhiteboardLogging.h"
#include "presenter/whiteboard/consts/WhiteboardKeys.h"
#include "presenter/whiteboard/page/model/WhiteboardPageModel.h"
#include "presenter/whiteboard/vo/WhiteboardShape.h"

void WhiteboardPageEventLoader::handleEvent(const OzoEvent &event, double, bool)
{
    if (event.prefix() != WhiteboardKeys::SHAPE) {
        qCDebug(lcWhiteboard).noquote() << "ignored the key" << event.key();
        return;
    }
    if (!event.value().isValid())
        return;
    std::unique_ptr<WhiteboardShape> shape = WhiteboardShape::fromRecord(event.value());
    if (!shape)
        return;
    shapesChanged(m_model->whiteboardIndex(), m_model->index(), std::shared_ptr<WhiteboardShape>(std::move(shape)));
}

void WhiteboardPageEventLoader::shapesChanged(double, double, const std::shared_ptr<WhiteboardShape> &shape)
{
    m_model->registerShape(shape);
}

void WhiteboardPageEventLoader::reset()
{
    m_model->reset();
}
