#pragma once

#include "core/eventmanager/BaseModule.h"
#include "core/util/AreaSingleton.h"
#include <QHash>
#include <QPointer>
#include <QQuickItem>

#include <map>
#include <memory>

class MediaSharedPropertyManager;
class MediaEventLoader;
class UserMediaModel;

/// The media area: the media owner and each participant's publish permission.
class MediaModel : public BaseModule, public AreaSingleton<MediaModel>
{
    friend class AreaSingleton<MediaModel>;
    Q_OBJECT
    /// The media owner's user name; empty until the media owner is known.
    Q_PROPERTY(QString owner READ owner WRITE setOwner NOTIFY ownerChanged)

public:
    using AreaSingleton::getInstance;
    using AreaSingleton::releaseInstance;

    MediaSharedPropertyManager *mSharedPropertyManager() const { return m_writer.get(); }
    void reset() override;
    /// A reported grant key: the participant's publish permission becomes that text.
    void applyGrant(const QString &username, const QString &permission);
    /// The participant's present publish permission; "none" when none was granted.
    QString publishPermission(const QString &username) const;

    QString owner() const { return m_owner; }
    void setOwner(const QString &username);
    /// That participant's media state, made on first use; the current user's for an empty name.
    UserMediaModel *getUserMediaModel(const QString &username = QString());
    /// The group that holds the media owner's video, made with the model; the layout that gives
    /// the media owner a panel places it.
    QQuickItem *ownerMediaContainter() const { return m_ownerMediaContainer; }

Q_SIGNALS:
    void permissionsChanged();
    void ownerChanged();

private:
    MediaModel();
    ~MediaModel() override;

    std::unique_ptr<MediaEventLoader> m_loader;
    std::unique_ptr<MediaSharedPropertyManager> m_writer;
    QHash<QString, QString> m_permissions;
    QString m_owner;
    std::map<QString, std::unique_ptr<UserMediaModel>> m_userMediaModels;
    QPointer<QQuickItem> m_ownerMediaContainer;
};
