#pragma once

#include "presenter/model/PresenterModule.h"

/// A presenter tab that shows one participant's live camera. Its media panel comes with the
/// media views; until then the tab holds only its owner.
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
    void setOwner(const QString &owner);

Q_SIGNALS:
    void ownerChanged();

private:
    QString m_owner;
};
