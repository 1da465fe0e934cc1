#pragma once

#include "core/eventmanager/BaseModule.h"
#include "core/util/AreaSingleton.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <map>
#include <memory>

class IMediaAssets;
class IMediaLanguage;
class MediaEventLoader;
class MediaSharedPropertyManager;
class QJSEngine;
class QQmlEngine;
class UserMediaModel;

/// The media area ("media"): the media owner, each participant's media state and publish grant,
/// and the streams they announced.
class MediaModel : public BaseModule, public AreaSingleton<MediaModel>
{
    friend class AreaSingleton<MediaModel>;
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_MOC_INCLUDE("media/model/UserMediaModel.h")
    Q_MOC_INCLUDE("media/lang/IMediaLanguage.h")
    Q_MOC_INCLUDE("media/assets/IMediaAssets.h")
    /// The media owner's user name; empty until an owner key has been applied.
    Q_PROPERTY(QString owner READ owner NOTIFY ownerChanged)
    Q_PROPERTY(IMediaLanguage *mLang READ mLang CONSTANT)
    Q_PROPERTY(IMediaAssets *mAssets READ mAssets CONSTANT)

public:
    static inline const QString NAME = QStringLiteral("media");

    using AreaSingleton::getInstance;
    using AreaSingleton::releaseInstance;
    static MediaModel *create(QQmlEngine *, QJSEngine *);

    MediaSharedPropertyManager *mSharedPropertyManager() const { return m_writer.get(); }
    MediaEventLoader *loader() const { return m_loader.get(); }
    IMediaLanguage *mLang() const { return m_lang.get(); }
    IMediaAssets *mAssets() const;

    QString owner() const { return m_owner; }
    /// Sets the owner's name alone, touching no participant state (an owner key without a name
    /// clears it this way).
    void setOwner(const QString &username);
    /// The participant's media state, made on first use; the current user's for an empty name.
    Q_INVOKABLE UserMediaModel *getUserMediaModel(const QString &username = QString());
    /// The state of that user name when it exists; never makes one.
    UserMediaModel *findUserMediaModel(const QString &username) const;
    /// A reported grant key: the participant's publish permission becomes that text (empty: unset).
    void applyGrant(const QString &username, const QString &permission);
    /// The participant's publish permission; "none" while unset.
    QString publishPermission(const QString &username) const;

    void makeOwner(const QString &userName, bool grant = true) override;
    bool isUserOwner(const User *user) const override;
    bool hasPermission() const override;
    void reset() override;

    /// The group that holds the media owner's panel in the layouts that have one.
    QQuickItem *ownerMediaContainter();

    /// The own publishing choices, for the views: "publish_audio" or "publish_video".
    Q_INVOKABLE void publish(const QString &publishStatus);
    Q_INVOKABLE void stop();

Q_SIGNALS:
    void ownerChanged();

private:
    MediaModel();
    ~MediaModel() override;
    void placeOwnerPanel();

    std::unique_ptr<IMediaLanguage> m_lang;
    std::unique_ptr<MediaEventLoader> m_loader;
    std::unique_ptr<MediaSharedPropertyManager> m_writer;
    QString m_owner;
    std::map<QString, std::unique_ptr<UserMediaModel>> m_userMediaModels;
    QPointer<QQuickItem> m_ownerMediaContainer;
};
