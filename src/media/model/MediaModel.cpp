#include "media/model/MediaModel.h"

#include "core/model/GlobalModel.h"
#include "core/view/ViewFactory.h"
#include "core/vo/User.h"
#include "live/connection/model/GrantTargets.h"
#include "media/eventmanager/MediaEventLoader.h"
#include "media/eventmanager/MediaSharedPropertyManager.h"
#include "media/model/UserMediaModel.h"

MediaModel::MediaModel() : BaseModule(GlobalModel::getInstance())
{
    adopt(this);
    setName(QStringLiteral("media"));
    m_loader = std::make_unique<MediaEventLoader>(this);
    // Made with the model, so grants written before the area's view exists wait in its queue.
    m_writer = std::make_unique<MediaSharedPropertyManager>(this, QStringLiteral("media"), true, m_loader.get());
    setSharedPropertyManager(m_writer.get());
    GrantTargets::registerPublishArea<MediaModel>();
    m_writer->requestForConnection();
    m_ownerMediaContainer =
        ViewFactory::create(QUrl(QStringLiteral("qrc:/qt/qml/Ozo/Media/view/OwnerMediaContainer.qml")), nullptr,
                            {{QStringLiteral("model"), QVariant::fromValue(this)}});
}

MediaModel::~MediaModel()
{
    delete m_ownerMediaContainer.data();
    m_userMediaModels.clear();
    setSharedPropertyManager(nullptr);
    m_writer.reset();
}

void MediaModel::reset()
{
    m_permissions.clear();
    Q_EMIT permissionsChanged();
}

void MediaModel::applyGrant(const QString &username, const QString &permission)
{
    m_permissions.insert(username, permission);
    Q_EMIT permissionsChanged();
}

QString MediaModel::publishPermission(const QString &username) const
{
    return m_permissions.value(username, QStringLiteral("none"));
}

void MediaModel::setOwner(const QString &username)
{
    if (m_owner == username)
        return;
    m_owner = username;
    Q_EMIT ownerChanged();
}

UserMediaModel *MediaModel::getUserMediaModel(const QString &username)
{
    QString name = username;
    if (name.isEmpty()) {
        const User *user = GlobalModel::getInstance()->currentUser();
        name = user ? user->username() : QString();
    }
    auto &slot = m_userMediaModels[name];
    if (!slot)
        slot = std::make_unique<UserMediaModel>(name, this);
    return slot.get();
}
