#pragma once

#include "core/eventmanager/BaseModule.h"
#include "playback/loader/RecordedEventFile.h"

#include <QObject>
#include <QPointer>
#include <QString>

class BaseModule;
class IEventLoader;

/// The replay of one area object: holds the clock while the area's recorded event file is
/// obtained, then on every tick of the clock hands the area's event loader each recorded key that
/// changed since the previous step, once, with its latest value and recorded time stamp. A step
/// backwards first empties the area (`reset()`) and hands it the state at the new time.
/// Subclasses obtain the bytes and call loaded() or failed().
class BasePlaybackModuleLoader : public QObject
{
    Q_OBJECT
public:
    BasePlaybackModuleLoader(BaseModule *module, const QString &name, IEventLoader *eventLoader,
                             QObject *parent = nullptr);
    ~BasePlaybackModuleLoader() override;

    BaseModule *module() const { return m_module; }
    QString name() const { return m_name; }
    IEventLoader *eventLoader() const { return m_eventLoader; }
    /// The file's name under the events folder: session name, "_", area name, ".events".
    QString eventFileName() const;

    /// True once the bytes are there and the loader follows the clock.
    bool isLoaded() const { return m_loaded; }
    /// True once obtaining the bytes has ended, either way.
    bool isSettled() const { return m_settled; }
    const RecordedEventFile &file() const { return m_file; }
    double lastTarget() const { return m_lastTarget; }

    /// Hands the area everything that changed up to time t (ms).
    void seek(double t);
    /// Stops for good: no more ticks, the hold let go; deleted on a later turn, since it may be
    /// in the middle of a step.
    void retire();
    bool isRetired() const { return m_retired; }

Q_SIGNALS:
    /// Obtaining the bytes has ended (loaded or not).
    void settled();

protected:
    /// The bytes arrived: index them, follow the clock, mark the area connected, release the hold.
    void loaded(const QByteArray &bytes);
    /// The bytes cannot be had: release the hold; the area stays empty.
    void failed(const QString &why);

private:
    void onTick();
    void release();

    QPointer<BaseModule> m_module;
    QString m_name;
    IEventLoader *m_eventLoader = nullptr;
    RecordedEventFile m_file;
    int m_reached = 0; ///< records [0, m_reached) have been handed over
    double m_lastTarget = 0;
    bool m_loaded = false;
    bool m_settled = false;
    bool m_holding = false;
    bool m_retired = false;
};
