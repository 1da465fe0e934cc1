#pragma once

#include "core/framework/EventDispatcher.h"
#include "core/util/AreaSingleton.h"
#include "playback/assets/IPlaybackAssets.h"

#include <QHash>
#include <QStringList>
#include <limits>

class IPlaybackLoaderFactory;
class Timer;

/// The one clock of a replay: the position in the recording (ms), its total time, the play or pause
/// status and a 250 ms tick while it runs. Whoever must stop time takes a named hold ("user" for
/// the user's pause, "slider" while the bar's slider is dragged, an area's name while its module
/// loader loads). It runs only while the status is "playing" and no hold is taken. It also keeps
/// the replay's source and mode, the desk-share stream, and the recorded start of every stream.
///
/// Raises "play", "pause", "close" (a reset) and "seek" (every write of the position).
class PlaybackModel : public EventDispatcher, public AreaSingleton<PlaybackModel>
{
    Q_OBJECT
    Q_PROPERTY(QString playbackStatus READ playbackStatus NOTIFY playbackStatusChanged)
    Q_PROPERTY(double elapsedTime READ elapsedTime WRITE setElapsedTime NOTIFY elapsedTimeChanged)
    Q_PROPERTY(double totalTime READ totalTime WRITE setTotalTime NOTIFY totalTimeChanged)
    Q_PROPERTY(bool waiting READ waiting NOTIFY waitingChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY modeChanged)
    Q_PROPERTY(QString version READ version WRITE setVersion NOTIFY versionChanged)
    Q_PROPERTY(QString dsStreamName READ dsStreamName WRITE setDsStreamName NOTIFY dsStreamNameChanged)
    Q_PROPERTY(double dsTS READ dsTS WRITE setDsTS NOTIFY dsTSChanged)
    Q_PROPERTY(IPlaybackAssets *assets READ assets CONSTANT)

public:
    static constexpr int kTickMs = 250;
    static inline const QString USER_HOLD = QStringLiteral("user");
    static inline const QString SLIDER_HOLD = QStringLiteral("slider");

    /// The one clock; made paused, at 0, with the hold "user".
    using AreaSingleton::getInstance;
    using AreaSingleton::releaseInstance;

    /// The tick timer. The clock's own handler is its first listener; module loaders connect to
    /// its timeout after it, so on each tick the clock advances before any loader follows.
    Timer *playbackTimer() const { return m_timer; }

    QString playbackStatus() const { return m_status; }
    bool isPlaying() const;

    /// The position in ms.
    double elapsedTime() const { return m_elapsedTime; }
    /// Moves the position. Past the total time the replay ends: the clock stands at 0, paused. A
    /// smaller value than the current position resets first (a step backwards). Raises "seek".
    void setElapsedTime(double ms);

    /// The recording's length in ms; not a number until the source has read it.
    double totalTime() const { return m_totalTime; }
    void setTotalTime(double ms);
    static double noTime() { return std::numeric_limits<double>::quiet_NaN(); }

    /// True while a hold other than the user's is taken.
    bool waiting() const { return m_waiting; }
    /// True while the tick timer runs.
    bool running() const;
    /// The holds in force.
    QStringList holds() const { return m_holds; }

    /// Takes the hold "user" and stops; status "paused"; raises "pause".
    Q_INVOKABLE void pause();
    /// Status "playing", releases "user"; runs when no other hold remains; raises "play".
    Q_INVOKABLE void play();
    /// Takes a hold and stops the clock; raises "pause".
    Q_INVOKABLE void wait(const QString &name);
    /// Releases a hold. When none is left and the status is "playing", the clock runs again from
    /// now (the time of the hold is not counted) and raises "play".
    Q_INVOKABLE void notify(const QString &name);
    /// A step backwards or the end: raises "close", puts the layout back to the presentation
    /// layout (not on phones) and forgets the desk-share stream ("null"). Holds, status and
    /// position stay.
    Q_INVOKABLE void reset();
    /// Back to a new clock for another replay in the same run: paused at 0 with no total time,
    /// no other hold, no streams, no desk-share stream. Raises "close" and "seek".
    void restart();

    /// Raises an event of the given type on the clock ("seek" at the end of a slider drag).
    Q_INVOKABLE void raise(const QString &type);

    IPlaybackLoaderFactory *loaderFactory() const { return m_loaderFactory; }
    /// Installs the replay's source (not owned).
    void setLoaderFactory(IPlaybackLoaderFactory *factory);

    QString mode() const { return m_mode; }
    void setMode(const QString &mode);
    QString version() const { return m_version; }
    void setVersion(const QString &version);

    QString dsStreamName() const { return m_dsStreamName; }
    void setDsStreamName(const QString &name);
    double dsTS() const { return m_dsTS; }
    void setDsTS(double ms);

    /// A participant's stream key was applied with the recorded time: a new stream name replaces
    /// the user's old stream and forgets its start; a name (not "null") records its start.
    Q_INVOKABLE void registerStreamTS(const QString &userName, const QString &streamName, double timeStamp);
    /// The position less the stream's recorded start, ms; not a number for an unknown stream.
    Q_INVOKABLE double getStreamPosition(const QString &streamName) const;
    /// The participant's current recorded stream, or empty.
    QString userStream(const QString &userName) const { return m_userStreams.value(userName); }

    /// The playback icon set, from the icon factory when the clock was made; none without one.
    IPlaybackAssets *assets() const { return m_assets; }

Q_SIGNALS:
    void playbackStatusChanged();
    void elapsedTimeChanged();
    void totalTimeChanged();
    void waitingChanged();
    void runningChanged();
    void loaderFactoryChanged();
    void modeChanged();
    void versionChanged();
    void dsStreamNameChanged();
    void dsTSChanged();

private:
    friend class AreaSingleton<PlaybackModel>;
    PlaybackModel();
    ~PlaybackModel() override;

    void tick();
    void startTimer();
    void stopTimer();
    void setStatus(const QString &status);
    void setWaiting(bool waiting);
    void storePosition(double ms);

    Timer *m_timer = nullptr;
    QString m_status = QStringLiteral("paused");
    double m_elapsedTime = 0;
    double m_totalTime = noTime();
    bool m_waiting = false;
    QStringList m_holds;
    qint64 m_tickReference = 0;
    IPlaybackLoaderFactory *m_loaderFactory = nullptr;
    QString m_mode;
    QString m_version;
    QString m_dsStreamName;
    double m_dsTS = 0;
    QHash<QString, QString> m_userStreams;
    QHash<QString, double> m_streamStarts;
    IPlaybackAssets *m_assets = nullptr;
};
