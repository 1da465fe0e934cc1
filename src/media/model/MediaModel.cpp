/*
 * Keeps one UserMediaModel per user name, made on first request, together with the name of the
 * single media owner. Owner changes go through makeOwner, which stores the name, raises that
 * participant's state to full permission and puts his panel into the owner container.
 * hasPermission then compares the stored name with the current user. Publishing and stopping only
 * dispatch events here; the participant states are not touched by those calls.
 */
#include "media/model/MediaModel.h"

#include "core/assets/IAssetsFactory.h"
#include "core/eventmanager/BaseModuleViewer.h"
#include "core/model/GlobalModel.h"
#include "core/seams/ILayoutManager.h"
#include "core/view/ViewFactory.h"
#include "core/vo/ClassMode.h"
#include "core/vo/User.h"
#include "live/connection/model/GrantTargets.h"
#include "media/assets/IMediaAssets.h"
#include "media/eventmanager/MediaEventLoader.h"
#include "media/eventmanager/MediaSharedPropertyManager.h"
#include "media/events/PublishStreamEvent.h"
#include "media/events/StopStreamEvent.h"
#include "media/lang/IMediaLanguage.h"
#include "media/model/UserMediaModel.h"
#include "media/vo/PublishPermission.h"

#include <QQmlEngine>

MediaModel::MediaModel() : BaseModule(GlobalModel::getInstance())
{
    adopt(this);
    setName(NAME);
    m_lang = ILanguage::create<IMediaLanguage, EnglishMedia, PersianMedia>(GlobalModel::language());
    setLang(m_lang.get());
    setAssets(mAssets());
    // Made before the writer, which is handed this raw pointer.
    m_loader = std::make_unique<MediaEventLoader>(this);
    // Made with the model, so grants written before the area's view exists wait in its queue.
    m_writer = std::make_unique<MediaSharedPropertyManager>(this, NAME, true, m_loader.get());
    setSharedPropertyManager(m_writer.get());
    GrantTargets::registerPublishArea<MediaModel>();
    // Made without a parent and held by a QPointer, so the destructor deletes it by hand and users
    // must expect null.
    m_ownerMediaContainer =
        ViewFactory::create(QUrl(QStringLiteral("qrc:/qt/qml/Ozo/Media/view/OwnerMediaContainer.qml")), nullptr,
                            {{QStringLiteral("model"), QVariant::fromValue(this)}});
    // Comes last, when the writer, the loader and the container are all in place for whatever the
    // connection brings.
    m_writer->requestForConnection();
}

MediaModel::~MediaModel()
{
    delete m_ownerMediaContainer.data();
    // The states keep a raw pointer to this model, so they go while its members still exist.
    m_userMediaModels.clear();
    setSharedPropertyManager(nullptr);
    m_writer.reset();
}

MediaModel *MediaModel::create(QQmlEngine *, QJSEngine *)
{
    MediaModel *model = getInstance();
    // The QML engine would otherwise take ownership of the returned singleton and delete it.
    QQmlEngine::setObjectOwnership(model, QQmlEngine::CppOwnership);
    return model;
}

IMediaAssets *MediaModel::mAssets() const
{
    IAssetsFactory *factory = GlobalModel::assetsFactory();
    return factory ? factory->mediaAssets() : nullptr;
}

UserMediaModel *MediaModel::getUserMediaModel(const QString &username)
{
    QString name = username;
    // An empty name means the current user; without one the name stays empty and the state is kept
    // under the empty key.
    if (name.isEmpty()) {
        const User *user = GlobalModel::getInstance()->currentUser();
        name = user ? user->username() : QString();
    }
    auto &slot = m_userMediaModels[name];
    if (!slot) {
        const bool main = !m_owner.isEmpty() && name == m_owner;
        slot = std::make_unique<UserMediaModel>(this, name, main);
        // An object without a parent that an invokable returns to QML could otherwise be garbage
        // collected, while the map still owns it.
        QQmlEngine::setObjectOwnership(slot.get(), QQmlEngine::CppOwnership);
    }
    return slot.get();
}

UserMediaModel *MediaModel::findUserMediaModel(const QString &username) const
{
    // Unlike getUserMediaModel, an empty name is not replaced by the current user's.
    const auto it = m_userMediaModels.find(username);
    return it == m_userMediaModels.end() ? nullptr : it->second.get();
}

void MediaModel::applyGrant(const QString &username, const QString &permission)
{
    // Makes the state if needed, so a grant that arrives before anything else about the
    // participant is kept.
    getUserMediaModel(username)->setPublishPermission(permission);
}

QString MediaModel::publishPermission(const QString &username) const
{
    const UserMediaModel *state = findUserMediaModel(username);
    const QString permission = state ? state->publishPermission() : QString();
    return permission.isEmpty() ? PublishPermission::NONE : permission;
}

void MediaModel::makeOwner(const QString &userName, bool)
{
    // Set first, because a state made by the next call reads the owner name for its main-stream
    // mark; setMainStream covers a state that existed already.
    setOwner(userName);
    UserMediaModel *state = getUserMediaModel(userName);
    state->setMainStream(true);
    state->setPublishPermission(PublishPermission::VIDEO_AUDIO);
    placeOwnerPanel();
}

void MediaModel::setOwner(const QString &username)
{
    if (m_owner == username)
        return;
    m_owner = username;
    Q_EMIT ownerChanged();
    // The owner alone holds the area's permission.
    Q_EMIT hasPermissionChanged();
}

bool MediaModel::isUserOwner(const User *user) const
{
    return user && !m_owner.isEmpty() && user->username() == m_owner;
}

bool MediaModel::hasPermission() const
{
    GlobalModel *global = GlobalModel::getInstance();
    if (!global->currentUser() || global->classMode() == ClassMode::PLAYBACK)
        return false;
    return isUserOwner(global->currentUser());
}

void MediaModel::reset()
{
    // The states stay in the map and the owner name is kept, since each state's reset asks
    // isUserOwner which permission to return to.
    for (auto &entry : m_userMediaModels)
        entry.second->reset();
}

void MediaModel::placeOwnerPanel()
{
    ILayoutManager *layout = GlobalModel::getInstance()->layoutManager();
    if (!layout || !layout->hasMediaOwnerPanel() || m_owner.isEmpty() || !m_ownerMediaContainer)
        return;
    UserMediaModel *state = getUserMediaModel(m_owner);
    if (state->onPresenter() || !state->view())
        return;
    // Changes only the visual parent; the participant's state still deletes the panel.
    state->view()->setParentItem(m_ownerMediaContainer);
}

QQuickItem *MediaModel::ownerMediaContainter()
{
    // Placed again on each read, so a layout that was not ready at makeOwner still gets the panel.
    placeOwnerPanel();
    return m_ownerMediaContainer;
}

void MediaModel::publish(const QString &publishStatus)
{
    PublishStreamEvent event(publishStatus);
    event.dispatch();
}

void MediaModel::stop()
{
    StopStreamEvent event;
    event.dispatch();
}
