#include "presenter/deskshare/eventmanager/DeskshareEventLoader.h"

#include "core/eventmanager/OzoEvent.h"
#include "presenter/deskshare/DeskshareLogging.h"
#include "presenter/deskshare/consts/DeskshareKeys.h"
#include "presenter/deskshare/events/DeskshareEvent.h"
#include "presenter/deskshare/model/DeskshareClock.h"
#include "presenter/deskshare/model/DeskshareModel.h"
#include "presenter/deskshare/model/DeskshareStreamName.h"

#include <limits>

QPointF DeskshareEventLoader::parsePoint(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('_'));
    const auto number = [&](int i) {
        bool ok = false;
        const double v = i < parts.size() ? parts.at(i).toDouble(&ok) : 0;
        return ok ? v : std::numeric_limits<double>::quiet_NaN();
    };
    return QPointF(number(0), number(1));
}

void DeskshareEventLoader::handleEvent(const OzoEvent &event, double timeStamp, bool)
{
    const QString prefix = event.prefix();
    const QVariant value = event.value();
    if (prefix == DeskshareKeys::STREAM_NAME) {
        // A removed key leaves no stream.
        streamNameChanged(value.isValid() ? value.toString() : DeskshareStreamName::NONE, timeStamp);
    } else if (prefix == DeskshareKeys::CURSOR_LOCATION) {
        if (value.isValid())
            cursorLocationChanged(parsePoint(value.toString()));
    } else if (prefix == DeskshareKeys::VIDEO_SIZE) {
        if (value.isValid())
            dimensionChanged(parsePoint(value.toString()));
    } else if (prefix == DeskshareKeys::GRANT && !event.param(0).isEmpty()) {
        changeGrant(event.param(0), value.toString() == QLatin1String("true"));
    } else {
        qCDebug(lcDeskshare) << "ignored key" << prefix;
    }
}

void DeskshareEventLoader::streamNameChanged(const QString &name, double timeStamp)
{
    if (!m_model->isLive()) {
        // The relay reads the clock's stream before the model's own change.
        if (name == DeskshareStreamName::NONE || DeskshareStreamName::isAcceptable(name)) {
            DeskshareClock::setStream(name, timeStamp);
            DeskshareClock::raise(DeskshareEvent::SEEK);
        }
    }
    m_model->applyStreamName(name);
}

void DeskshareEventLoader::cursorLocationChanged(const QPointF &location)
{
    m_model->setCursorLocation(location);
    if (!m_model->isLive())
        DeskshareClock::raise(DeskshareEvent::CURSOR_LOCATION_CHANGED);
}

void DeskshareEventLoader::dimensionChanged(const QPointF &size)
{
    m_model->setVideoSize(size);
}

void DeskshareEventLoader::changeGrant(const QString &username, bool allowed)
{
    m_model->applyGrant(username, allowed);
}

void DeskshareEventLoader::reset()
{
    m_model->reset();
    if (!m_model->isLive())
        DeskshareClock::raise(DeskshareEvent::SEEK);
}
