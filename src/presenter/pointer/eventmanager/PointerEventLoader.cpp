#include "presenter/pointer/eventmanager/PointerEventLoader.h"

#include "presenter/pointer/PointerLogging.h"
#include "presenter/pointer/consts/PointerKeys.h"
#include "presenter/pointer/model/PointerModel.h"

#include <QVariantMap>
#include <cmath>

void PointerEventLoader::handleEvent(const OzoEvent &event, double, bool)
{
    const QVariant value = event.value();
    if (!value.isValid())
        return;
    if (event.prefix() == PointerKeys::POINTER_LOCATION) {
        const QVariantMap map = value.toMap();
        bool okX = false;
        bool okY = false;
        const double x = map.value(QStringLiteral("x")).toDouble(&okX);
        const double y = map.value(QStringLiteral("y")).toDouble(&okY);
        if (!okX || !okY || !std::isfinite(x) || !std::isfinite(y)) {
            qCDebug(lcPointer) << "dropped a pointer location that is no pair of numbers";
            return;
        }
        pointerMoved(OzoPoint{x, y});
        return;
    }
    if (event.prefix() == PointerKeys::POINTER_VISIBILITY) {
        changePointerStatus(value.toBool());
        return;
    }
    qCDebug(lcPointer).noquote() << "ignored the key" << event.key();
}

void PointerEventLoader::pointerMoved(const OzoPoint &point)
{
    m_model->setLocation(point);
}

void PointerEventLoader::changePointerStatus(bool enabled)
{
    m_model->setEnabled(enabled);
}

void PointerEventLoader::reset()
{
    m_model->reset();
}
