#pragma once

#include "core/util/AreaSingleton.h"

#include <QObject>

class IPlaybackLoaderFactory;

/// The playback clock and the installed source of recorded events.
class PlaybackModel : public QObject, public AreaSingleton<PlaybackModel>
{
    Q_OBJECT
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY modeChanged)
    Q_PROPERTY(double elapsedTime READ elapsedTime WRITE setElapsedTime NOTIFY elapsedTimeChanged)
    Q_PROPERTY(QString version READ version WRITE setVersion NOTIFY versionChanged)

public:
    /// The one playback model; creating it makes its loader factory the one the core asks for.
    using AreaSingleton::getInstance;
    using AreaSingleton::releaseInstance;

    /// The installed source of recorded events (not owned); none until a shell installs one.
    IPlaybackLoaderFactory *loaderFactory() const { return m_loaderFactory; }
    void setLoaderFactory(IPlaybackLoaderFactory *factory);

    QString mode() const { return m_mode; }
    void setMode(const QString &mode);
    double elapsedTime() const { return m_elapsedTime; }
    void setElapsedTime(double ms);
    QString version() const { return m_version; }
    void setVersion(const QString &version);

Q_SIGNALS:
    void loaderFactoryChanged();
    void modeChanged();
    void elapsedTimeChanged();
    void versionChanged();

private:
    friend class AreaSingleton<PlaybackModel>;
    PlaybackModel();
    ~PlaybackModel() override;

    IPlaybackLoaderFactory *m_loaderFactory = nullptr;
    QString m_mode;
    double m_elapsedTime = 0;
    QString m_version;
};
