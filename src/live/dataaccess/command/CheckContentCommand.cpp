#include "live/dataaccess/command/CheckContentCommand.h"

#include "core/model/GlobalModel.h"
#include "core/util/ObjectTranslator.h"
#include "core/vo/ClassSession.h"
#include "live/dataaccess/FileDelegate.h"
#include "live/dataaccess/events/CheckContentEvent.h"
#include "live/progress/ProgressLogging.h"
#include "live/progress/consts/ConvertMode.h"
#include "live/progress/events/CheckContentResultEvent.h"

QString CheckContentCommand::availabilityPath(const QString &repositoryPath, const QString &fileName,
                                              const QString &mode)
{
    if (mode == ConvertMode::SIMPLE_MODE)
        return repositoryPath + QStringLiteral("/converted_simple/") + fileName;
    return repositoryPath + QStringLiteral("/converted_animated/") + fileName + QStringLiteral(".swf");
}

void CheckContentCommand::execute(Event &event)
{
    const auto *e = event.as<CheckContentEvent>();
    ClassSession *session = GlobalModel::getInstance()->session();
    if (!e || !session)
        return;
    const auto call =
        FileDelegate().checkFileAvailability(availabilityPath(session->repositoryPath(), e->filename, e->convertMode));
    if (!call)
        return;
    QPointer<EventDispatcher> whiteboard = e->whiteboard;
    call->addResultHandler([whiteboard](const QVariant &result) {
        // The answer belongs to the tab that asked, whichever tab is current now.
        if (!whiteboard) {
            qCDebug(lcProgress) << "the whiteboard that asked for an availability is gone";
            return;
        }
        CheckContentResultEvent answer(ObjectTranslator::toNumber(result));
        whiteboard->dispatchEvent(answer);
    });
    call->addErrorHandler(
        [](const ozo::remoting::ErrorRecord &) { qCDebug(lcProgress) << "the availability check failed"; });
}
