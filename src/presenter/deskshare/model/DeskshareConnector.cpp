/*
 * Turns the playback clock's state and the model's cursor into text messages and hands them to the
 * local message bridge. updateDS() and updateCursor() build their data afresh at each call, so
 * nothing is cached here but the pointer to the model. The stop requests carry no data.
 */
#include "presenter/deskshare/model/DeskshareConnector.h"

#include "core/platform/ILocalMessageBridge.h"
#include "core/util/pathresolve/IPathResolve.h"
#include "core/util/pathresolve/PathResolverFactory.h"
#include "presenter/deskshare/DeskshareLogging.h"
#include "presenter/deskshare/model/DeskshareClock.h"
#include "presenter/deskshare/model/DeskshareModel.h"
#include "presenter/deskshare/model/DeskshareStreamName.h"

#include <QLocale>
#include <cmath>

// Running it again does no harm: it fetches the same model and sets the flag once more.
void DeskshareConnector::init2()
{
    m_model = DeskshareModel::getInstance();
    m_initialized = true;
}

void DeskshareConnector::send(const QString &type, const QString &data)
{
    // Looked up at each send, so a bridge installed later is used from then on; a message sent
    // without one is dropped, not queued.
    ILocalMessageBridge *link = ILocalMessageBridge::current();
    if (!link)
        return;
    qCDebug(lcDeskshare).noquote() << "to the desk-share program:" << type << data;
    link->send(type, data);
}

void DeskshareConnector::stopPublish()
{
    if (!m_initialized)
        init2();
    send(STOP_PUBLISH);
}

void DeskshareConnector::stopView()
{
    if (!m_initialized)
        init2();
    send(STOP_VIEW);
}

QString DeskshareConnector::numberText(double value)
{
    // Handled first, since a value that is not a number would fail the whole-number test below and
    // reach the general formatting.
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // Below 2^53 in size a whole double is exact and fits qint64, so the cast loses nothing:
    // 1500.0 gives "1500", while 0.25 goes on to the line below.
    if (value == std::trunc(value) && std::fabs(value) < 9007199254740992.0)
        return QString::number(qint64(value));
    // The fewest digits that still read back as the same double.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString DeskshareConnector::eventsFolder() const
{
    IPathResolve *resolver = PathResolverFactory::getPathResolve();
    // Without a resolver the folder is empty and the data starts with "!".
    return resolver ? resolver->resolvePath(PathResolverFactory::EVENTS, QString()) : QString();
}

QString DeskshareConnector::clockStream() const
{
    const QString name = DeskshareClock::streamName();
    // The program splits the data at "!" and "*": a name holding them stands for no stream.
    if (name.isEmpty() || !DeskshareStreamName::isAcceptable(name))
        return DeskshareStreamName::NONE;
    return name;
}

// With no stream and the clock at 1500 this gives the folder followed by "!null!1500".
QString DeskshareConnector::updateDSData() const
{
    return eventsFolder() + QLatin1Char('!') + clockStream() + QLatin1Char('!') +
           numberText(DeskshareClock::elapsedTime());
}

QString DeskshareConnector::updateCursorData() const
{
    // Works before init2() too, or once the bound model is gone.
    DeskshareModel *model = m_model ? m_model.data() : DeskshareModel::getInstance();
    const QPointF at = model->cursorLocation();
    const double timeStamp = DeskshareClock::streamTimeStamp();
    // A cursor at (0.25, 10) before any stream gives "0.25_10*", the folder, then "!null!NaN".
    return numberText(at.x()) + QLatin1Char('_') + numberText(at.y()) + QLatin1Char('*') + eventsFolder() +
           QLatin1Char('!') + clockStream() + QLatin1Char('!') + numberText(timeStamp);
}

void DeskshareConnector::updateDS()
{
    send(UPDATE_DS, updateDSData());
}

void DeskshareConnector::updateCursor()
{
    DeskshareModel *model = m_model ? m_model.data() : DeskshareModel::getInstance();
    if (!model->hasCursorLocation())
        return;
    send(UPDATE_CURSOR, updateCursorData());
}
