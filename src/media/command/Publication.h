#pragma once

#include "media/model/OwnPublication.h"

#include <QMetaObject>
#include <QPointer>
#include <QVariantMap>

class ILiveStream;
class IMicrophone;
class UserMediaModel;

/// The handling of one own publication's status reports: it announces the stream once publishing
/// has started (waiting for microphone access when that was denied), reports errors, and returns
/// the own state to "stop" when the stream is unpublished. Destroying it ends the handling, so a
/// stream object that is published again is announced only for its new publication.
class Publication : public OwnPublication
{
    Q_OBJECT
public:
    Publication(UserMediaModel *state, ILiveStream *stream, IMicrophone *microphone, const QString &streamName);
    ~Publication() override;

    void detach() override;

private:
    void onStatus(const QVariantMap &info);
    void onMicrophoneStatus(const QString &code);
    void announce();
    void fail(const QString &code);
    /// Status "stop", no stream name, and no further reports; destroys this object.
    void finish();

    QPointer<UserMediaModel> m_state;
    QPointer<ILiveStream> m_stream;
    QPointer<IMicrophone> m_microphone;
    QMetaObject::Connection m_streamWatch;
    QMetaObject::Connection m_micWatch;
};
