#pragma once

// Fakes of the media layer's platform seam (devices and stream objects) and a fixture that opens
// the media area on the fake media-server connection.

#include "core/alert/Alert.h"
#include "core/framework/CommandDispatcher.h"
#include "core/model/GlobalModel.h"
#include "core/platform/RuntimeInfo.h"
#include "core/vo/ClassSession.h"
#include "core/vo/User.h"
#include "live/connection/model/GrantTargets.h"
#include "media/control/MediaControl.h"
#include "media/engine/ICamera.h"
#include "media/engine/ICaptureBackend.h"
#include "media/engine/ILiveStream.h"
#include "media/engine/IMicrophone.h"
#include "media/engine/MediaEngine.h"
#include "media/model/AttendanceLink.h"
#include "media/model/CameraDelegate.h"
#include "media/model/MediaModel.h"
#include "media/model/MicrophoneDelegate.h"
#include "media/model/UserMediaModel.h"
#include "support/FakeAlertPresenter.h"
#include "support/FakeMediaConnection.h"
#include "support/FakeScheduler.h"

#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

/// Records what is done to it in `log`, shared with the test.
class FakeCamera : public ICamera
{
public:
    FakeCamera(int index, QStringList *log) : m_index(index), m_log(log) {}
    int index() const override { return m_index; }
    QString name() const override { return QStringLiteral("cam%1").arg(m_index); }
    void setMode(int w, int h, int fps) override
    {
        width_ = w;
        height_ = h;
        fps_ = fps;
        *m_log << QStringLiteral("cam%1.mode %2x%3@%4").arg(m_index).arg(w).arg(h).arg(fps);
    }
    void setQuality(int bandwidth, int quality) override
    {
        bandwidth_ = bandwidth;
        quality_ = quality;
    }
    int width() const override { return width_; }
    int height() const override { return height_; }
    int fps() const override { return fps_; }
    int bandwidth() const override { return bandwidth_; }
    int quality() const override { return quality_; }
    void startCapture() override {}
    void stopCapture() override {}

    int width_ = 0, height_ = 0, fps_ = 0, bandwidth_ = 0, quality_ = -1;

private:
    int m_index;
    QStringList *m_log;
};

class FakeMicrophone : public IMicrophone
{
public:
    FakeMicrophone(int index, QStringList *log) : m_index(index), m_log(log) {}
    int index() const override { return m_index; }
    QString name() const override { return QStringLiteral("mic%1").arg(m_index); }
    int gain() const override { return gain_; }
    void setGain(int g) override
    {
        gain_ = g;
        *m_log << QStringLiteral("mic%1.gain %2").arg(m_index).arg(g);
    }
    bool loopback() const override { return loopback_; }
    void setLoopBack(bool on) override { loopback_ = on; }
    QString codec() const override { return codec_; }
    void setCodec(const QString &c) override
    {
        codec_ = c;
        ++configurations;
    }
    int rate() const override { return 16000; }
    int silenceLevel() const override { return silence_; }
    int silenceTimeoutMs() const override { return silenceTimeout_; }
    void setSilenceLevel(int level, int timeoutMs) override
    {
        silence_ = level;
        silenceTimeout_ = timeoutMs;
    }
    int framesPerPacket() const override { return frames_; }
    void setFramesPerPacket(int f) override { frames_ = f; }
    bool echoSuppression() const override { return echo_; }
    void setUseEchoSuppression(bool on) override { echo_ = on; }
    int echoPathMs() const override { return echoPath_; }
    void setEchoPath(int ms) override { echoPath_ = ms; }
    bool muted() const override { return muted_; }
    int activityLevel() const override { return level_; }
    void startCapture() override {}
    void stopCapture() override {}
    /// A delivery of captured samples with this level.
    void deliver(int level)
    {
        level_ = level;
        Q_EMIT sampleData();
    }
    void report(const QString &code) { Q_EMIT status(code); }

    int gain_ = 50, silence_ = 10, silenceTimeout_ = -1, frames_ = 2, echoPath_ = 0, level_ = 0;
    bool loopback_ = false, echo_ = false, muted_ = false;
    QString codec_ = QStringLiteral("Nellymoser");
    int configurations = 0;

private:
    int m_index;
    QStringList *m_log;
};

class FakeCaptureBackend : public ICaptureBackend
{
public:
    QStringList cameraNames() const override
    {
        QStringList n;
        for (const auto &c : cameras)
            n << c->name();
        return n;
    }
    ICamera *camera(int position) override
    {
        if (onAcquire)
            onAcquire(position);
        return position >= 0 && position < int(cameras.size()) ? cameras[size_t(position)].get() : nullptr;
    }
    QStringList microphoneNames() const override
    {
        QStringList n;
        for (const auto &m : microphones)
            n << m->name();
        return n;
    }
    IMicrophone *microphone(int position, bool enhanced) override
    {
        lastEnhanced = enhanced;
        if (position == -1)
            position = defaultMicrophone;
        return position >= 0 && position < int(microphones.size()) ? microphones[size_t(position)].get() : nullptr;
    }
    void addCameras(int n)
    {
        for (int i = 0; i < n; ++i)
            cameras.push_back(std::make_unique<FakeCamera>(int(cameras.size()), log));
    }
    void addMicrophones(int n)
    {
        for (int i = 0; i < n; ++i)
            microphones.push_back(std::make_unique<FakeMicrophone>(int(microphones.size()), log));
    }
    FakeMicrophone *mic(int i) { return microphones[size_t(i)].get(); }
    FakeCamera *cam(int i) { return cameras[size_t(i)].get(); }

    QStringList *log = nullptr;
    std::vector<std::unique_ptr<FakeCamera>> cameras;
    std::vector<std::unique_ptr<FakeMicrophone>> microphones;
    int defaultMicrophone = 0;
    bool lastEnhanced = false;
    std::function<void(int)> onAcquire;
};

/// A stream object that logs what is asked of it and lets the test push its status reports.
class FakeLiveStream : public ILiveStream
{
public:
    explicit FakeLiveStream(QStringList *log) : m_log(log) {}
    ~FakeLiveStream() override { *m_log << QStringLiteral("stream%1.destroyed").arg(id); }
    void attachAudio(IMicrophone *m) override
    {
        *m_log << QStringLiteral("stream%1.audio %2").arg(id).arg(m ? m->name() : QStringLiteral("none"));
    }
    void attachCamera(ICamera *c) override
    {
        *m_log << QStringLiteral("stream%1.camera %2").arg(id).arg(c ? c->name() : QStringLiteral("none"));
    }
    void setH264Settings(const QString &p, const QString &l) override
    {
        profile = p;
        level = l;
    }
    void publish(const QString &name, const QString &type) override
    {
        published = name;
        *m_log << QStringLiteral("stream%1.publish %2 %3").arg(id).arg(name, type);
    }
    void play(const QString &name) override { *m_log << QStringLiteral("stream%1.play %2").arg(id).arg(name); }
    void close() override { *m_log << QStringLiteral("stream%1.close").arg(id); }
    void report(const QString &code, const QString &lvl = QStringLiteral("status"))
    {
        Q_EMIT netStatus({{QStringLiteral("code"), code}, {QStringLiteral("level"), lvl}});
    }

    int id = 0;
    QString profile, level, published;

private:
    QStringList *m_log;
};

using Kind = SharedObjectSync::Kind;

/// The media area on the fake connection with fake devices, as the current user.
class MediaFixture
{
public:
    FakeScheduler scheduler;
    FakeMediaConnection connection;
    FakeCaptureBackend devices;
    std::unique_ptr<MediaControl> control;
    QStringList log;
    FakeAlertPresenter alertBoxes;
    QStringList &alerts = alertBoxes.messages;
    QList<QPointer<FakeLiveStream>> streams;
    User user;
    ClassSession session;
    FakeSharedObject *object = nullptr;

    MediaFixture(const QString &username = QStringLiteral("ali"), int role = 1,
                 const QString &mode = QStringLiteral("live"))
    {
        connection.install();
        devices.log = &log;
        MediaEngine::installCaptureBackend(&devices);
        MediaEngine::installStreamFactory([this] {
            auto s = std::make_unique<FakeLiveStream>(&log);
            s->id = int(streams.size()) + 1;
            streams << s.get();
            return std::unique_ptr<ILiveStream>(std::move(s));
        });
        GlobalModel::setInitParams({{QStringLiteral("mode"), mode}});
        user.setUsername(username);
        user.setRole(role);
        session.setCourseCode(QStringLiteral("C1"));
        session.setGroupNo(2);
        session.setDatetime(QStringLiteral("D3"));
        GlobalModel::getInstance()->setCurrentUser(&user);
        GlobalModel::getInstance()->setSession(&session);
        control = std::make_unique<MediaControl>();
    }
    ~MediaFixture()
    {
        control.reset();
        MediaModel::releaseInstance();
        CameraDelegate::releaseInstance();
        MicrophoneDelegate::releaseInstance();
        GlobalModel::releaseInstance();
        CommandDispatcher::releaseInstance();
        GrantTargets::clear();
        AttendanceLink::uninstall();
        MediaEngine::installCaptureBackend(nullptr);
        MediaEngine::installStreamFactory({});
        GlobalModel::setInitParams({});
        RuntimeInfo::setVersionText(RuntimeInfo::defaultVersionText());
    }

    /// Makes the media area and lets its object report for the first time.
    FakeSharedObject *open()
    {
        MediaModel::getInstance();
        scheduler.advance(1000);
        for (int i = 0; i < connection.calls.size(); ++i)
            if (connection.calls.at(i).method == QLatin1String("registerSharedObject"))
                connection.answer(i);
        object = connection.lastObject();
        if (object)
            object->report({});
        return object;
    }
    /// The server sets a slot and reports it.
    void serverKey(const QString &slot, const QVariant &value)
    {
        if (value.isValid())
            object->serverSet(slot, value);
        else
            object->serverRemove(slot);
        object->report({{value.isValid() ? Kind::Change : Kind::Delete, slot}});
    }
    UserMediaModel *own() { return MediaModel::getInstance()->getUserMediaModel(); }
    QStringList allowStreamCalls() const
    {
        QStringList names;
        for (const auto &c : connection.calls)
            if (c.method == QLatin1String("allowStream"))
                names << c.args.value(0).toString();
        return names;
    }
    QString tail(const QString &number) const
    {
        return session.getName() + QLatin1Char('#') + user.username() + QLatin1Char('#') + number;
    }
};
