#pragma once

#include "core/eventmanager/BaseModuleViewer.h"
#include "media/model/UserMediaModel.h"
#include "media/view/VideoHolder.h"

#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class IMediaAssets;
class IMediaLanguage;

/// The one view of one participant's audio and video: what he publishes, his picture, and on the
/// current user's own panel in a live class the publish choices, the stop and the settings
/// buttons. Made by the participant's media state and moved between containers, never copied;
/// it fills whatever container holds it.
class UserMediaPanel : public BaseModuleViewer
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("media/model/UserMediaModel.h")
    Q_MOC_INCLUDE("media/view/VideoHolder.h")
    Q_PROPERTY(UserMediaModel *model READ model WRITE setModel NOTIFY modelChanged)
    /// The publish choices: records of "data", "caption" and "icon".
    Q_PROPERTY(QVariantList publishOptions READ publishOptions NOTIFY publishOptionsChanged)
    /// The drop-down's selection; -1 for none.
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(VideoHolder *videoHolder READ videoHolder WRITE setVideoHolder NOTIFY videoHolderChanged)
    /// The current user's own panel in a live class: the only one with controls.
    Q_PROPERTY(bool ownPanel READ ownPanel NOTIFY ownPanelChanged)
    /// Whether the settings open as the phone's pop-up.
    Q_PROPERTY(bool mobile READ mobile CONSTANT)

public:
    static inline const QString STOP_STATE = QStringLiteral("stop");
    static inline const QString PUBLISH_AUDIO_STATE = QStringLiteral("publish_audio");
    static inline const QString PUBLISH_VIDEO_STATE = QStringLiteral("publish_video");
    static inline const QString RECEIVE_AUDIO_STATE = QStringLiteral("receive_audio");
    static inline const QString RECEIVE_VIDEO_STATE = QStringLiteral("receive_video");

    /// The publish choices a panel offers: none on another participant's panel, else by the
    /// publish permission ("audio_only": the microphone; "video_audio": microphone, camera).
    static QVariantList buildOptions(bool isOwner, const QString &permission, const IMediaLanguage *lang,
                                     const IMediaAssets *assets);
    /// The view state a publishing status puts a panel in; empty for a status that changes nothing.
    static QString stateFor(const QString &status, bool ownPanel);

    explicit UserMediaPanel(QQuickItem *parent = nullptr);
    ~UserMediaPanel() override;

    UserMediaModel *model() const { return m_model; }
    void setModel(UserMediaModel *model);
    QVariantList publishOptions() const { return m_publishOptions; }
    int selectedIndex() const { return m_selectedIndex; }
    VideoHolder *videoHolder() const { return m_videoHolder; }
    void setVideoHolder(VideoHolder *holder);
    bool ownPanel() const { return m_ownPanel; }
    bool mobile() const;

    /// The user chose a row of the drop-down: a change publishes that choice.
    Q_INVOKABLE void choose(int index);
    /// The stop button of the own panel: blanks the preview and stops the own publication.
    Q_INVOKABLE void stopPublishing();

Q_SIGNALS:
    void modelChanged();
    void publishOptionsChanged();
    void selectedIndexChanged();
    void videoHolderChanged();
    void ownPanelChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;

private:
    void buildPublishOptions();
    void followStatus();
    void updateOwnPanel();
    void setSelectedIndex(int index);
    void fillContainer();

    QPointer<UserMediaModel> m_model;
    QPointer<VideoHolder> m_videoHolder;
    QVariantList m_publishOptions;
    int m_selectedIndex = -1;
    bool m_ownPanel = false;
    QMetaObject::Connection m_widthLink;
    QMetaObject::Connection m_heightLink;
};
