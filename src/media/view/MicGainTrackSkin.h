#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class Timer;

/// The track of the settings dialog's gain slider, which shows the live microphone level: every
/// 50 ms, from its creation until it stops showing, its activity bar takes the track's width in
/// proportion to the microphone's activity level. A stopped refresh does not start again.
class MicGainTrackSkin : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    /// The width of the activity bar.
    Q_PROPERTY(qreal activityWidth READ activityWidth NOTIFY activityWidthChanged)
    /// Whether the refresh still runs.
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)

public:
    static constexpr int REFRESH_MS = 50;

    /// The activity bar's width for a level (0 to 100) in a track of that width.
    static qreal levelWidth(qreal trackWidth, int level);

    explicit MicGainTrackSkin(QQuickItem *parent = nullptr);
    ~MicGainTrackSkin() override;

    qreal activityWidth() const { return m_activityWidth; }
    bool refreshing() const;

Q_SIGNALS:
    void activityWidthChanged();
    void refreshingChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &data) override;

private:
    void refresh();
    void stopRefresh();

    Timer *m_timer = nullptr;
    qreal m_activityWidth = 0;
    bool m_shown = false;
};
