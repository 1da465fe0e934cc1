#include "media/eventmanager/MediaEventLoader.h"

#include "core/model/GlobalModel.h"
#include "core/util/HookSlot.h"
#include "core/vo/ClassMode.h"
#include "core/vo/User.h"
#include "core/vo/UserRole.h"
#include "media/MediaLogging.h"
#include "media/consts/MediaKeys.h"
#include "media/eventmanager/MediaSharedPropertyManager.h"
#include "media/model/AttendanceLink.h"
#include "media/model/MediaModel.h"
#include "media/model/OwnPublication.h"
#include "media/model/UserMediaModel.h"
#include "media/vo/PublishStatus.h"

namespace {
MediaEventLoader::StreamStartHook &streamStartHook()
{
    static HookSlot<MediaEventLoader::StreamStartHook> hook;
    return hook.value();
}
const QString kNull = QStringLiteral("null");
} // namespace

void MediaEventLoader::installStreamStartHook(StreamStartHook hook)
{
    streamStartHook() = std::move(hook);
}

void MediaEventLoader::handleEvent(const OzoEvent &event, double timeStamp, bool)
{
    const QString prefix = event.prefix();
    const QVariant value = event.value();
    const bool isText = value.typeId() == QMetaType::QString;
    if (prefix == MediaKeys::USER_STREAM) {
        updateUserStream(value.isValid() && !value.isNull() ? value.toString() : QString(), event.param(0), timeStamp);
    } else if (prefix == MediaKeys::MEDIA_OWNER) {
        changeOwner(isText ? value.toString() : QString());
    } else if (prefix == MediaKeys::GRANT) {
        if (event.param(0).isEmpty())
            qCDebug(lcMedia) << "grant key without a user name ignored:" << event.key();
        else
            changeGrant(event.param(0), isText ? value.toString() : QString());
    } else {
        qCDebug(lcMedia) << "media key with an unknown prefix ignored:" << event.key();
    }
}

void MediaEventLoader::connectHandler()
{
    const User *user = GlobalModel::getInstance()->currentUser();
    if (user && user->role() == UserRole::TEACHER)
        m_model->mSharedPropertyManager()->changeOwner(user->username());
}

void MediaEventLoader::reset()
{
    m_model->reset();
}

void MediaEventLoader::changeOwner(const QString &username)
{
    if (username.isEmpty())
        m_model->setOwner(QString());
    else
        m_model->makeOwner(username);
}

void MediaEventLoader::changeGrant(const QString &username, const QString &permission)
{
    // A key without a text leaves the grant unset, which counts as "none": the own publication
    // stops as for "none".
    m_model->applyGrant(username, permission);
}

void MediaEventLoader::updateUserStream(const QString &streamName, const QString &username, double timeStamp)
{
    const bool live = GlobalModel::getInstance()->classMode() != ClassMode::PLAYBACK;
    if (!live && streamStartHook())
        streamStartHook()(username, streamName, timeStamp);
    if (username.isEmpty()) {
        qCDebug(lcMedia) << "stream key without a user name ignored";
        return;
    }
    UserMediaModel *state = m_model->getUserMediaModel(username);
    const bool names = !streamName.isEmpty() && streamName != kNull;
    // The server clears the key of a publication that has ended after the next one has started;
    // that key is about the old stream and must not take the name from the running one.
    const OwnPublication *running = live && state->hasPermission() ? state->publication() : nullptr;
    if (running && !running->stopping() && streamName != running->streamName()) {
        qCDebug(lcMedia) << "stream key of an ended own publication ignored:" << streamName;
        return;
    }
    state->setStreamName(names ? streamName : QString());
    const bool newReceivingStream = live && !state->hasPermission() && names;
    if (newReceivingStream)
        state->createStream();
    const QString statusBefore = state->publishStatus();
    if (!names)
        state->setPublishStatus(PublishStatus::STOP);
    else if (streamName.startsWith(QLatin1String("audio")))
        state->setPublishStatus(PublishStatus::PUBLISH_AUDIO);
    else if (streamName.startsWith(QLatin1String("video")))
        state->setPublishStatus(PublishStatus::PUBLISH_VIDEO);
    // The new stream object replaced the one the holder plays; with the status unchanged nothing
    // else tells the holder, so it is told here and plays the new stream.
    if (newReceivingStream && state->publishStatus() == statusBefore && statusBefore != PublishStatus::STOP)
        state->raisePublishStatusChanged();
    AttendanceLink::raiseAttendanceChanged();
}
