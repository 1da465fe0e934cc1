#pragma once

#include "core/eventmanager/BaseModule.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>

class ILiveStream;
class IMediaLanguage;
class MediaModel;
class Publication;
class Timer;
#include "core/vo/User.h"

/// One participant's media state: his announced stream and the stream object that publishes or
/// plays it, what he publishes, his publish permission, the media-owner mark and whether his video
/// is shown on the presenter area.
class UserMediaModel : public BaseModule
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("participant media states are made by MediaModel.getUserMediaModel")
    Q_PROPERTY(QString owner READ owner NOTIFY ownerChanged)
    Q_PROPERTY(User *ownerUser READ ownerUser NOTIFY ownerUserChanged)
    Q_PROPERTY(QString streamName READ streamName NOTIFY streamNameChanged)
    Q_PROPERTY(QString publishStatus READ publishStatus NOTIFY publishStatusChanged)
    Q_PROPERTY(QString publishPermission READ publishPermission NOTIFY publishPermissionChanged)
    Q_PROPERTY(bool mainStream READ mainStream NOTIFY mainStreamChanged)
    Q_PROPERTY(bool onPresenter READ onPresenter WRITE setOnPresenter NOTIFY onPresenterChanged)
    Q_PROPERTY(bool isOwner READ isOwner NOTIFY publishPermissionChanged)

public:
    /// How long after a move onto or off the presenter area the own video is published again.
    static constexpr int REPUBLISH_DELAY_MS = 1000;

    UserMediaModel(MediaModel *parent, const QString &username, bool mainStream = false);
    ~UserMediaModel() override;

    QString owner() const { return m_owner; }
    void setOwner(const QString &username);
    User *ownerUser() const { return m_ownerUser; }

    QString streamName() const { return m_streamName; }
    /// Raises "stream_name_changed" on every write.
    void setStreamName(const QString &name);
    /// Tells the views the status again, for a stream that changed under an unchanged status.
    void raisePublishStatusChanged();
    QString publishStatus() const { return m_publishStatus; }
    /// Raises "publish_status_changed" when the value changes.
    void setPublishStatus(const QString &status);
    /// Empty while unset; readers count that as "none".
    QString publishPermission() const { return m_publishPermission; }
    /// Raises "grants_changed" and "attendance_changed" on every write; on the own state in live,
    /// "none" (or unset) stops the own publication and any pending re-publish.
    void setPublishPermission(const QString &permission);
    bool mainStream() const { return m_mainStream; }
    void setMainStream(bool on);
    bool onPresenter() const { return m_onPresenter; }
    void setOnPresenter(bool on);

    /// Whether this is the current user's own state (false in playback).
    bool isOwner() const;
    bool hasPermission() const override;

    /// The stream object, made on first read.
    ILiveStream *stream();
    /// Whether a stream object exists (reading stream() would make one).
    bool hasStream() const { return m_stream != nullptr; }
    /// A new stream object in place of the previous one, which is closed.
    ILiveStream *createStream();

    /// The own publication whose status reports are handled, or none.
    Publication *publication() const { return m_publication.get(); }
    /// Takes over the handling of a new publication; the previous one's handling ends first.
    void setPublication(std::unique_ptr<Publication> publication);
    /// Ends the handling of the current publication, if any.
    void endPublication();
    /// Whether a re-publish is scheduled.
    bool republishPending() const;
    void cancelRepublish();

    IMediaLanguage *mLang() const;
    void reset() override;

Q_SIGNALS:
    void ownerChanged();
    void ownerUserChanged();
    void streamNameChanged();
    void publishStatusChanged();
    void publishPermissionChanged();
    void mainStreamChanged();
    void onPresenterChanged();
    void streamChanged();

private:
    void lookUpOwnerUser();
    void republish();
    void closeStream();

    MediaModel *m_media;
    QString m_owner;
    QPointer<User> m_ownerUser;
    QString m_streamName;
    QString m_publishStatus;
    QString m_publishPermission;
    bool m_mainStream = false;
    bool m_onPresenter = false;
    std::unique_ptr<ILiveStream> m_stream;
    std::unique_ptr<Publication> m_publication;
    Timer *m_republish = nullptr;
};
