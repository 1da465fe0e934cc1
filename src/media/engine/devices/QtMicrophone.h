/*
 * Declares a microphone that opens its platform device for the first user and releases it after
 * the last.
 */
#pragma once

#include "media/engine/BaseMicrophone.h"

#include <QAudioDevice>

#include <memory>

class QAudioSource;
class QIODevice;

/// A microphone of the platform through Qt Multimedia at 16 kHz mono 16-bit.
class QtMicrophone : public BaseMicrophone
{
    Q_OBJECT
public:
    QtMicrophone(int index, const QAudioDevice &device, QObject *parent = nullptr);
    ~QtMicrophone() override;

    QString name() const override { return m_device.description(); }
    bool muted() const override { return m_muted; }
    void startCapture() override;
    void stopCapture() override;

private:
    void readSamples();

    QAudioDevice m_device;
    std::unique_ptr<QAudioSource> m_source;
    // Owned by m_source; null unless capture is running.
    QIODevice *m_input = nullptr;
    // Set when the device fails to start.
    bool m_muted = false;
    int m_users = 0;
};
