#include "media/command/Publication.h"

#include "core/alert/Alert.h"
#include "core/seams/IMediaConnection.h"
#include "core/seams/MediaConnectionProvider.h"
#include "media/MediaLogging.h"
#include "media/engine/ILiveStream.h"
#include "media/engine/IMicrophone.h"
#include "media/events/StopStreamEvent.h"
#include "media/lang/IMediaLanguage.h"
#include "media/model/UserMediaModel.h"
#include "media/vo/PublishStatus.h"

Publication::Publication(UserMediaModel *state, ILiveStream *stream, IMicrophone *microphone, const QString &streamName)
    : OwnPublication(streamName), m_state(state), m_stream(stream), m_microphone(microphone)
{
    m_streamWatch = QObject::connect(stream, &ILiveStream::netStatus, this, &Publication::onStatus);
}

Publication::~Publication()
{
    detach();
}

void Publication::detach()
{
    QObject::disconnect(m_streamWatch);
    QObject::disconnect(m_micWatch);
}

void Publication::onStatus(const QVariantMap &info)
{
    const QString code = info.value(QStringLiteral("code")).toString();
    if (info.value(QStringLiteral("level")).toString() == ILiveStream::LEVEL_ERROR) {
        fail(code);
    } else if (code == ILiveStream::PUBLISH_START) {
        if (m_stopping || m_announced)
            return;
        if (m_microphone && m_microphone->muted()) {
            // Announce once the user grants access; the next report decides, whatever it says.
            m_micWatch = QObject::connect(m_microphone, &IMicrophone::status, this, &Publication::onMicrophoneStatus);
            return;
        }
        announce();
    } else if (code == ILiveStream::UNPUBLISH_SUCCESS) {
        finish();
    }
}

void Publication::onMicrophoneStatus(const QString &code)
{
    QObject::disconnect(m_micWatch);
    if (code == IMicrophone::UNMUTED && !m_stopping)
        announce();
}

void Publication::announce()
{
    IMediaConnection *connection = MediaConnectionProvider::current();
    if (!connection || !m_state)
        return;
    m_announced = true;
    const QString name = m_state->streamName();
    QPointer<Publication> self(this);
    // The server writes the stream key only for a stream it accepts; a refusal ends the publication
    // instead of leaving it published and unannounced.
    connection->call(QStringLiteral("allowStream"), {name}, {}, [self, name](const QVariant &info) {
        if (!self || self->m_stopping || self->m_streamName != name)
            return;
        const QString code = info.toMap().value(QStringLiteral("code")).toString();
        qCWarning(lcMedia) << "the server refused to announce" << name << code;
        UserMediaModel *state = self->m_state;
        StopStreamEvent stop;
        stop.dispatch();
        if (state && state->mLang())
            Alert::show(state->mLang()->PUBLISH_FAILED() + QLatin1Char('\n') + code);
    });
}

void Publication::fail(const QString &code)
{
    qCWarning(lcMedia) << "publishing failed:" << code;
    IMediaLanguage *lang = m_state ? m_state->mLang() : nullptr;
    const QString text = lang ? lang->PUBLISH_FAILED() + QLatin1Char('\n') + code : code;
    finish(); // may destroy this object
    Alert::show(text);
}

void Publication::finish()
{
    detach();
    UserMediaModel *state = m_state;
    if (!state)
        return;
    state->setPublishStatus(PublishStatus::STOP);
    state->setStreamName(QString());
    if (state->publication() == this)
        state->endPublication();
}
