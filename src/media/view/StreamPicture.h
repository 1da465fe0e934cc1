#pragma once

#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class UserMediaModel;

/// The least live picture of another participant's stream: while his state publishes, it plays his
/// receiving stream by name and paints the latest decoded picture. The own state shows nothing.
class StreamPicture : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(UserMediaModel *mediaState READ mediaState WRITE setMediaState NOTIFY mediaStateChanged)
    Q_PROPERTY(int framesShown READ framesShown NOTIFY framesShownChanged)

public:
    explicit StreamPicture(QQuickItem *parent = nullptr);

    UserMediaModel *mediaState() const { return m_state; }
    void setMediaState(UserMediaModel *state);
    int framesShown() const { return m_frames; }
    void paint(QPainter *painter) override;

Q_SIGNALS:
    void mediaStateChanged();
    void framesShownChanged();

private:
    void follow();

    QPointer<UserMediaModel> m_state;
    QMetaObject::Connection m_frameLink;
    QObject *m_playing = nullptr;
    QString m_playingName;
    QImage m_picture;
    int m_frames = 0;
};
