/*
 * Holds what is known of one participant and reports changes both as Qt signals for bindings and
 * as module events for listeners. For the current user's own state, changes also steer publishing:
 * losing the grant dispatches a stop, and moving on or off the presenter area dispatches a stop
 * followed by a delayed re-publish. Stream objects are made on demand; another participant's is
 * closed when he stops, while the own one is reused. The owner here is the participant this state
 * belongs to, which is not the same as MediaModel's media owner.
 */
#include "media/model/UserMediaModel.h"

#include "core/eventmanager/BaseModuleEvent.h"
#include "core/model/GlobalModel.h"
#include "core/util/Timer.h"
#include "core/view/ViewFactory.h"
#include "core/vo/ClassMode.h"
#include "core/vo/User.h"
#include "media/MediaLogging.h"
#include "media/command/Publication.h"
#include "media/engine/ILiveStream.h"
#include "media/engine/MediaEngine.h"
#include "media/events/MediaEvent.h"
#include "media/events/PublishStreamEvent.h"
#include "media/events/StopStreamEvent.h"
#include "media/model/AttendanceLink.h"
#include "media/model/CameraDelegate.h"
#include "media/model/MediaModel.h"
#include "media/view/UserMediaPanel.h"
#include "media/vo/PublishPermission.h"
#include "media/vo/PublishStatus.h"

static const QUrl kPanelUrl(QStringLiteral("qrc:/qt/qml/Ozo/Media/view/UserMediaPanelView.qml"));

static bool isPlayback()
{
    return GlobalModel::getInstance()->classMode() == ClassMode::PLAYBACK;
}

UserMediaModel::UserMediaModel(MediaModel *parent, const QString &username, bool mainStream)
    : BaseModule(parent), m_media(parent)
{
    setOwner(username);
    if (EventDispatcher *attendance = AttendanceLink::area()) {
        attendance->addEventListener(
            AttendanceLink::ATTENDANCE_CHANGED,
            [this](Event &) {
                // The user may join the attendance list after this state is made, so the search
                // repeats until it succeeds. The QPointer turns null if the User is destroyed,
                // which starts the search again.
                if (!m_ownerUser)
                    lookUpOwnerUser();
            },
            this);
    }
    setLang(parent->lang());
    // The one panel of this participant, kept for the whole run; its module is the media area.
    if (auto *panel = qobject_cast<UserMediaPanel *>(ViewFactory::create(kPanelUrl, parent))) {
        setView(panel);
        panel->setModel(this);
    }
    // The status starts out empty, so this first write counts as a change and is reported.
    setPublishStatus(PublishStatus::STOP);
    setMainStream(mainStream);
}

UserMediaModel::~UserMediaModel()
{
    // The report handling ends first, while the stream and the panel still exist.
    m_publication.reset();
    m_republish = nullptr;
    delete view();
    closeStream();
}

void UserMediaModel::setOwner(const QString &username)
{
    if (m_owner != username) {
        m_owner = username;
        Q_EMIT ownerChanged();
    }
    // Runs for an unchanged name too, since the User behind it may have appeared or been replaced.
    lookUpOwnerUser();
}

void UserMediaModel::lookUpOwnerUser()
{
    User *user = AttendanceLink::userByName(m_owner);
    if (m_ownerUser != user) {
        m_ownerUser = user;
        Q_EMIT ownerUserChanged();
    }
}

void UserMediaModel::setStreamName(const QString &name)
{
    // Not compared with the old name: a stream announced again under the same name must still
    // reach the listeners.
    m_streamName = name;
    Q_EMIT streamNameChanged();
    MediaEvent event(MediaEvent::STREAM_NAME_CHANGED);
    dispatchEvent(event);
}

void UserMediaModel::setPublishStatus(const QString &status)
{
    if (m_publishStatus == status)
        return;
    // Stored before the stream is closed, so listeners of streamChanged already read the new
    // status.
    m_publishStatus = status;
    // A participant who stopped is not played any more; his next announcement brings a new object.
    if (status == PublishStatus::STOP && !isOwner())
        closeStream();
    Q_EMIT publishStatusChanged();
    MediaEvent event(MediaEvent::PUBLISH_STATUS_CHANGED);
    dispatchEvent(event);
}

void UserMediaModel::raisePublishStatusChanged()
{
    // Only the module event goes out; bindings on publishStatus are not notified, as the value is
    // the same.
    MediaEvent event(MediaEvent::PUBLISH_STATUS_CHANGED);
    dispatchEvent(event);
}

void UserMediaModel::setPublishPermission(const QString &permission)
{
    m_publishPermission = permission;
    Q_EMIT publishPermissionChanged();
    raiseGrantsChanged();
    AttendanceLink::raiseAttendanceChanged();
    if (isOwner()) {
        // A re-publish scheduled under the earlier grant must not outlive it.
        cancelRepublish();
        // Any other grant leaves a running publication alone here; only the scheduled re-publish
        // was dropped.
        if (permission.isEmpty() || permission == PublishPermission::NONE) {
            StopStreamEvent stop;
            stop.dispatch();
        }
    }
}

void UserMediaModel::setMainStream(bool on)
{
    if (m_mainStream == on)
        return;
    m_mainStream = on;
    Q_EMIT mainStreamChanged();
}

void UserMediaModel::setOnPresenter(bool on)
{
    const bool changed = m_onPresenter != on;
    m_onPresenter = on;
    if (changed)
        Q_EMIT onPresenterChanged();
    // Setting the flag to the value it had changes no preset: no reason to cut the stream.
    if (changed && isOwner() && CameraDelegate::getInstance()->cameraQuality() > 0 &&
        m_publishStatus == PublishStatus::PUBLISH_VIDEO) {
        StopStreamEvent stop;
        stop.dispatch();
        // One re-publish at a time: a later move restarts the wait instead of adding a second one.
        if (!m_republish) {
            m_republish = new Timer(REPUBLISH_DELAY_MS, true, this);
            QObject::connect(m_republish, &Timer::timeout, this, &UserMediaModel::republish);
        }
        // The wait is 1000 ms from the latest move that gets here. A move made after the status
        // has left PUBLISH_VIDEO fails the test above and leaves a running wait as it is.
        m_republish->start();
    }
    // Raised even when the flag kept its value, unlike onPresenterChanged.
    AttendanceLink::raiseAttendanceChanged();
}

void UserMediaModel::republish()
{
    // The grant may have changed since the move; publish only what it still allows.
    if (!isOwner() || m_publishPermission != PublishPermission::VIDEO_AUDIO) {
        qCDebug(lcMedia) << "re-publish dropped: no camera grant any more";
        return;
    }
    // Takes the same event path as a choice made through MediaModel::publish.
    PublishStreamEvent publish(PublishStatus::PUBLISH_VIDEO);
    publish.dispatch();
}

bool UserMediaModel::republishPending() const
{
    return m_republish && m_republish->isActive();
}

void UserMediaModel::cancelRepublish()
{
    if (m_republish)
        m_republish->stop();
}

bool UserMediaModel::isOwner() const
{
    // In playback no state counts as the own one, so replayed grants and moves dispatch no publish
    // or stop events, and a stop closes the stream whoever it belongs to.
    if (isPlayback())
        return false;
    const User *current = GlobalModel::getInstance()->currentUser();
    return current && !m_owner.isEmpty() && current->username() == m_owner;
}

bool UserMediaModel::hasPermission() const
{
    return isOwner();
}

ILiveStream *UserMediaModel::stream()
{
    // Reading can therefore create a stream and raise streamChanged; ask hasStream to test without
    // that effect.
    if (!m_stream)
        createStream();
    return m_stream.get();
}

ILiveStream *UserMediaModel::createStream()
{
    // Replacing an existing stream raises streamChanged twice, first with none and then with the
    // new object.
    closeStream();
    m_stream = MediaEngine::createStream();
    if (m_stream)
        m_stream->setH264Settings(QStringLiteral("baseline"), QStringLiteral("3.2"));
    Q_EMIT streamChanged();
    return m_stream.get();
}

void UserMediaModel::closeStream()
{
    if (!m_stream)
        return;
    // The own stream object is reused for every publication; only another participant's is dropped.
    std::unique_ptr<ILiveStream> old = std::move(m_stream);
    // m_stream is already empty at this point, so whatever close sets off finds no stream here.
    old->close();
    old.reset();
    Q_EMIT streamChanged();
}

void UserMediaModel::setPublication(std::unique_ptr<Publication> publication)
{
    // Detaches the old handler before the new one is in place. Plain assignment would delete it at
    // once, perhaps inside its own report handler.
    endPublication();
    m_publication = std::move(publication);
}

void UserMediaModel::endPublication()
{
    // Ended from inside its own report handler too, so it goes on the next turn.
    if (m_publication) {
        // The object lives until the event loop runs again, so it must stop receiving reports now.
        // Releasing it makes publication() return none immediately.
        m_publication->detach();
        m_publication.release()->deleteLater();
    }
}

IMediaLanguage *UserMediaModel::mLang() const
{
    return m_media->mLang();
}

void UserMediaModel::reset()
{
    BaseModule::reset();
    cancelRepublish();
    // Written directly, because setOnPresenter could stop the own stream and schedule the
    // re-publish just cancelled.
    m_onPresenter = false;
    // The media owner gets his full grant back through the setter, with its events. A state whose
    // User has not been found takes the other branch.
    if (m_ownerUser && m_media->isUserOwner(m_ownerUser)) {
        setPublishPermission(PublishPermission::VIDEO_AUDIO);
    } else {
        m_publishPermission = PublishPermission::NONE;
    }
    // Also closes another participant's stream if his status was not yet stop.
    setPublishStatus(PublishStatus::STOP);
    setStreamName(QString());
    Q_EMIT streamNameChanged();
    MediaEvent event(MediaEvent::STREAM_NAME_CHANGED);
    dispatchEvent(event);
}
