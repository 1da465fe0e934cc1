#pragma once

#include "core/eventmanager/BaseModule.h"
#include <QHash>

#include <memory>

class MediaSharedPropertyManager;
class MediaEventLoader;

/// The media area: the media owner and each participant's publish permission.
class MediaModel : public BaseModule
{
    Q_OBJECT
public:
    static MediaModel *getInstance();
    static void releaseInstance();

    MediaSharedPropertyManager *mSharedPropertyManager() const { return m_writer.get(); }
    void reset() override;
    /// A reported grant key: the participant's publish permission becomes that text.
    void applyGrant(const QString &username, const QString &permission);
    /// The participant's present publish permission; "none" when none was granted.
    QString publishPermission(const QString &username) const;

Q_SIGNALS:
    void permissionsChanged();

private:
    MediaModel();
    ~MediaModel() override;

    std::unique_ptr<MediaEventLoader> m_loader;
    std::unique_ptr<MediaSharedPropertyManager> m_writer;
    QHash<QString, QString> m_permissions;
};
