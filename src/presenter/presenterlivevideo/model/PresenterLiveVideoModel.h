#pragma once

#include "presenter/model/PresenterModule.h"

#include <QPointer>

class QQuickItem;

/// A presenter tab that shows one participant's live camera: it names the participant and tells
/// the media area while his media panel is shown on the presenter area.
class PresenterLiveVideoModel : public PresenterModule
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("tabs are made by the presenter area's loader")
    Q_PROPERTY(QString owner READ owner NOTIFY ownerChanged)

public:
    static inline const QString LIVE_VIDEO = QStringLiteral("live_video");
    static inline const QString USERMEDIA_STATE = QStringLiteral("usermedia_state");

    explicit PresenterLiveVideoModel(int index, bool closed = false);

    QString owner() const { return m_owner; }
    /// Gives the previous participant's panel back (his flag false), then takes the new one's
    /// media state from the media area.
    void setOwner(const QString &owner);

    /// The participant's media panel is on the presenter area from now on.
    void connect() override;
    /// ... and not any more.
    void disconnect() override;
    /// The participant's media panel; none for a tab without a participant.
    QQuickItem *getUserMediaPanel() const;

Q_SIGNALS:
    void ownerChanged();

private:
    QString m_owner;
    QPointer<BaseModule> m_mediaState;
};
