#include "presenter/whiteboard/eventmanager/WhiteboardEventLoader.h"

#include "presenter/whiteboard/WhiteboardLogging.h"
#include "presenter/whiteboard/consts/WhiteboardKeys.h"
#include "presenter/whiteboard/model/WhiteboardModel.h"

void WhiteboardEventLoader::handleEvent(const OzoEvent &event, double, bool)
{
    const QVariant value = event.value();
    if (!value.isValid())
        return;
    if (event.prefix() == WhiteboardKeys::VISIBLE_AREA) {
        const std::optional<VisibleArea> area = VisibleArea::fromRecord(value);
        if (!area) {
            qCDebug(lcWhiteboard) << "dropped a visible area that is no sane record";
            return;
        }
        visibleAreaChanged(m_model->index(), *area);
        return;
    }
    if (event.prefix() == WhiteboardKeys::PAGE) {
        const QStringList pieces = value.toString().split(QLatin1Char('_'));
        bool okPage = false;
        bool okStep = true;
        const int page = pieces.value(0).toInt(&okPage);
        const int step = pieces.size() > 1 ? pieces.at(1).toInt(&okStep) : -1;
        if (!okPage || !okStep || page < 1 || page > WhiteboardKeys::MAX_PAGE || step < -1 ||
            step > WhiteboardKeys::MAX_STEP) {
            qCDebug(lcWhiteboard).noquote() << "dropped the page value" << value.toString().left(40);
            return;
        }
        pageStepChanged(m_model->index(), page, step);
        return;
    }
    qCDebug(lcWhiteboard).noquote() << "ignored the key" << event.key();
}

void WhiteboardEventLoader::visibleAreaChanged(double, const VisibleArea &area)
{
    m_model->setZoom(area.zoom);
    m_model->setRotation(area.rotation);
    if (area.centerPoint)
        m_model->setCenterPoint(area.centerPoint);
}

void WhiteboardEventLoader::pageStepChanged(double, double page, double step)
{
    m_model->setCurrentPageIndex(int(page));
    if (step >= 0)
        m_model->setCurrentStepIndex(int(step));
}

void WhiteboardEventLoader::reset()
{
    m_model->reset();
}
