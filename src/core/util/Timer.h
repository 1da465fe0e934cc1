#pragma once

#include <QObject>

/// A timer on the installed Scheduler, with the shape of QTimer.
class Timer : public QObject
{
    Q_OBJECT
public:
    explicit Timer(QObject *parent = nullptr);
    Timer(int intervalMs, bool singleShot, QObject *parent = nullptr);
    ~Timer() override;

    int intervalMs() const { return m_intervalMs; }
    void setIntervalMs(int ms);
    bool isSingleShot() const { return m_singleShot; }
    void setSingleShot(bool singleShot) { m_singleShot = singleShot; }
    bool isActive() const { return m_id != 0; }

    void start();
    void start(int intervalMs);
    void stop();

Q_SIGNALS:
    void timeout();

private:
    int m_intervalMs = 0;
    bool m_singleShot = false;
    int m_id = 0;
};
