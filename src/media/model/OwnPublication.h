#pragma once

#include <QObject>
#include <QString>

/// The own publication as the own media state holds it: the stream it publishes, whether it was
/// announced or is stopping, and the end of its report handling. What handles the reports derives
/// from it.
class OwnPublication : public QObject
{
public:
    explicit OwnPublication(const QString &streamName) : m_streamName(streamName) {}

    QString streamName() const { return m_streamName; }
    bool announced() const { return m_announced; }
    /// The publication was stopped: nothing is announced any more, but its unpublish report still
    /// returns the own status to "stop".
    void markStopping() { m_stopping = true; }
    bool stopping() const { return m_stopping; }
    /// Stops receiving the stream's and the microphone's reports.
    virtual void detach() = 0;

protected:
    QString m_streamName;
    bool m_announced = false;
    bool m_stopping = false;
};
