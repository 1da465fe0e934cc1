#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

/// What the playback bar shows and does on the playback clock: the button's picture, the slider's
/// range and value, the two time texts, and one call per user action.
class PlaybackNavigatorModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool playing READ playing NOTIFY statusChanged)
    /// The button's picture: pause while playing, play otherwise.
    Q_PROPERTY(QUrl buttonIcon READ buttonIcon NOTIFY statusChanged)
    /// The position in ms, which the slider follows while it is not dragged.
    Q_PROPERTY(double elapsedTime READ elapsedTime NOTIFY elapsedTimeChanged)
    /// The slider's end: the total time in ms, or 0 while it is not known.
    Q_PROPERTY(double totalTime READ totalTime NOTIFY totalTimeChanged)
    Q_PROPERTY(QString elapsedText READ elapsedText NOTIFY elapsedTimeChanged)
    Q_PROPERTY(QString totalText READ totalText NOTIFY totalTimeChanged)
    /// True while the slider is dragged.
    Q_PROPERTY(bool dragging READ dragging NOTIFY draggingChanged)

public:
    /// A time in ms as the bar writes it: "m:ss", "h:mm:ss" from an hour on, "--:--" for none.
    static QString timeText(double ms);

    explicit PlaybackNavigatorModel(QObject *parent = nullptr);

    bool playing() const;
    QUrl buttonIcon() const;
    double elapsedTime() const;
    double totalTime() const;
    QString elapsedText() const;
    QString totalText() const;
    bool dragging() const { return m_dragging; }

    /// The button: pauses a playing clock, else plays.
    Q_INVOKABLE void press();
    /// The slider is taken: the clock waits for it.
    Q_INVOKABLE void startDrag();
    /// Each new value of the slider moves the position there.
    Q_INVOKABLE void dragTo(double ms);
    /// The slider is let go: "seek" for the desk-share replay, and the clock goes on.
    Q_INVOKABLE void endDrag();

Q_SIGNALS:
    void statusChanged();
    void elapsedTimeChanged();
    void totalTimeChanged();
    void draggingChanged();

private:
    bool m_dragging = false;
};
