#pragma once

#include "core/util/AreaSingleton.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include "media/engine/IMicrophone.h"
class QJSEngine;
class QQmlEngine;

/// The one microphone controller: acquisition with one fall-back to the default device, a set-up
/// for publishing each time another device becomes current, gain, loop-back and the activity level.
class MicrophoneDelegate : public QObject, public AreaSingleton<MicrophoneDelegate>
{
    friend class AreaSingleton<MicrophoneDelegate>;
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int selectedMic READ selectedMic WRITE setSelectedMic NOTIFY selectedMicChanged)
    Q_PROPERTY(int micGain READ micGain WRITE setMicGain NOTIFY micGainChanged)
    Q_PROPERTY(bool loopback READ loopback WRITE setLoopback NOTIFY loopbackChanged)
    Q_PROPERTY(int activityLevel READ activityLevel NOTIFY activityLevelChanged)

public:
    static constexpr int ECHO_PATH_MS = 256;
    static constexpr int SILENCE_TIMEOUT_MS = 2000;

    using AreaSingleton::getInstance;
    using AreaSingleton::releaseInstance;
    static MicrophoneDelegate *create(QQmlEngine *, QJSEngine *);

    /// The current microphone, configured for publishing, or none.
    Q_INVOKABLE IMicrophone *getMicrophone();
    Q_INVOKABLE QStringList getMicrophones() const;
    IMicrophone *currentMicrophone() const { return m_current; }

    int selectedMic() const { return m_selectedMic; }
    void setSelectedMic(int position);
    /// The current device's gain when there is one, else the held value.
    int micGain();
    void setMicGain(int gain);
    bool loopback() const { return m_loopback; }
    void setLoopback(bool on);
    int activityLevel() const { return m_activityLevel; }

Q_SIGNALS:
    void selectedMicChanged();
    void micGainChanged();
    void loopbackChanged();
    void activityLevelChanged();

private:
    MicrophoneDelegate();
    ~MicrophoneDelegate() override;
    IMicrophone *acquire() const;
    void configure(IMicrophone *device);
    void setActivityLevel(int level);

    QPointer<IMicrophone> m_current;
    QPointer<IMicrophone> m_configured;
    QSet<IMicrophone *> m_subscribed;
    int m_selectedMic = 0;
    int m_micGain = 50;
    bool m_loopback = false;
    int m_activityLevel = 0;
};
