#include "media/model/MediaModel.h"

#include "core/model/GlobalModel.h"
#include "media/eventmanager/MediaEventLoader.h"
#include "media/eventmanager/MediaSharedPropertyManager.h"
#include "live/connection/model/GrantTargets.h"

static MediaModel *s_instance = nullptr;

MediaModel *MediaModel::getInstance()
{
    if (!s_instance)
        new MediaModel; // stores itself first, so what it builds may ask for it
    return s_instance;
}

void MediaModel::releaseInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

MediaModel::MediaModel() : BaseModule(GlobalModel::getInstance())
{
    s_instance = this;
    setName(QStringLiteral("media"));
    m_loader = std::make_unique<MediaEventLoader>(this);
    // Made with the model, so grants written before the area's view exists wait in its queue.
    m_writer = std::make_unique<MediaSharedPropertyManager>(this, QStringLiteral("media"), true, m_loader.get());
    setSharedPropertyManager(m_writer.get());
    GrantTargets::setMedia(
        [](const QString &username, const QString &permission) {
            MediaModel::getInstance()->mSharedPropertyManager()->changeGrant(username, permission);
        },
        [](const QString &username) { return MediaModel::getInstance()->publishPermission(username); });
    m_writer->requestForConnection();
}

MediaModel::~MediaModel()
{
    setSharedPropertyManager(nullptr);
    m_writer.reset();
}

void MediaModel::reset()
{
    m_permissions.clear();
    Q_EMIT permissionsChanged();}

void MediaModel::applyGrant(const QString &username, const QString &permission)
{
    m_permissions.insert(username, permission);
    Q_EMIT permissionsChanged();
}

QString MediaModel::publishPermission(const QString &username) const
{
    return m_permissions.value(username, QStringLiteral("none"));
}
