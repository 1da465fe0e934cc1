#include "media/command/PublishStreamCommand.h"

#include "core/alert/Alert.h"
#include "core/model/GlobalModel.h"
#include "core/util/Scheduler.h"
#include "core/vo/ClassSession.h"
#include "core/vo/User.h"
#include "media/MediaLogging.h"
#include "media/command/Publication.h"
#include "media/engine/ILiveStream.h"
#include "media/events/MediaEvent.h"
#include "media/events/PublishStreamEvent.h"
#include "media/events/StopStreamEvent.h"
#include "media/lang/IMediaLanguage.h"
#include "media/model/CameraDelegate.h"
#include "media/model/MediaModel.h"
#include "media/model/MicrophoneDelegate.h"
#include "media/model/UserMediaModel.h"
#include "media/vo/PublishStatus.h"
#include "media/vo/PublishType.h"

#include <cmath>

QString PublishStreamCommand::nameTail(const QString &sessionName, const QString &username, double randomUnit)
{
    const auto number = quint64(std::floor(randomUnit * RANDOM_RANGE));
    return sessionName + QLatin1Char('#') + username + QLatin1Char('#') + QString::number(number);
}

void PublishStreamCommand::execute(Event &event)
{
    const auto *e = event.as<PublishStreamEvent>();
    GlobalModel *global = GlobalModel::getInstance();
    const User *user = global->currentUser();
    if (!e || !user)
        return;
    MediaModel *media = MediaModel::getInstance();
    UserMediaModel *own = media->getUserMediaModel(user->username());
    const QString session = global->session() ? global->session()->getName() : QString();
    const QString tail = nameTail(session, user->username(), Scheduler::instance().randomUnit());

    // A new publication always ends the one before, announced or not, so every start of
    // publishing is announced exactly once.
    const bool running = own->publication() && !own->publication()->stopping();
    if (own->publishStatus() != PublishStatus::STOP || running) {
        StopStreamEvent stop;
        stop.dispatch();
    }

    IMicrophone *microphone = MicrophoneDelegate::getInstance()->getMicrophone();
    if (!microphone) {
        Alert::show(media->mLang()->MIC_NOT_FOUND());
        // Raised even when the status was "stop" already, as for a missing camera: the panel
        // clears its choice, so choosing the same option again, once a microphone is there, retries.
        const bool changes = own->publishStatus() != PublishStatus::STOP;
        own->setPublishStatus(PublishStatus::STOP);
        if (!changes)
            own->raisePublishStatusChanged();
        return;
    }

    QString name;
    ICamera *camera = nullptr;
    if (e->publishStatus == PublishStatus::PUBLISH_AUDIO) {
        CameraDelegate::getInstance()->releaseCamera();
        name = QStringLiteral("audio#") + tail;
    } else if (e->publishStatus == PublishStatus::PUBLISH_VIDEO) {
        camera = CameraDelegate::getInstance()->getCamera(!own->onPresenter());
        if (!camera) {
            Alert::show(media->mLang()->CAM_NOT_FOUND());
            own->setPublishStatus(PublishStatus::STOP);
            own->raisePublishStatusChanged();
            return;
        }
        name = QStringLiteral("video#") + tail;
    } else {
        qCDebug(lcMedia) << "nothing to publish for" << e->publishStatus;
        return;
    }

    ILiveStream *stream = own->stream();
    if (!stream) {
        qCWarning(lcMedia) << "no media-server connection to publish on";
        Alert::show(media->mLang()->PUBLISH_FAILED());
        own->setPublishStatus(PublishStatus::STOP);
        return;
    }
    own->setStreamName(name);
    stream->attachAudio(microphone);
    stream->attachCamera(camera);
    own->setPublication(std::make_unique<Publication>(own, stream, microphone, name));
    qCDebug(lcMedia) << "publishing" << name;
    stream->publish(name, PublishType::LIVE);
}
