#include "live/progress/eventmanager/ContentProgressEventLoader.h"

#include "live/progress/ProgressLogging.h"
#include "live/progress/consts/ContentProgressEvent.h"
#include "live/progress/model/ContentProgressModel.h"

void ContentProgressEventLoader::handleEvent(const OzoEvent &event, double, bool)
{
    if (event.prefix() != ContentProgressEvent::PROGRESS) {
        qCDebug(lcProgress) << "ignoring the key" << event.key();
        return;
    }
    // A deleted key, or a value that is not text, leaves the model as it is.
    if (event.value().typeId() != QMetaType::QString)
        return;
    changeProgress(event.value().toString());
}

void ContentProgressEventLoader::changeProgress(const QString &progress)
{
    m_model->setProgressString(progress);
}
