#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QRect>
#include <QtQml/qqmlregistration.h>

/// The microphone level bar: a bar 5 wide that grows upwards from the bottom edge, framed 2 wide
/// in blue on its left, right and top sides. Needs a width of at least 10.
class MicActivityLevelIndicator : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    /// The level, 0 to 100; anything outside is drawn as its nearest end.
    Q_PROPERTY(int dataProvider READ dataProvider WRITE setDataProvider NOTIFY dataProviderChanged)

public:
    static constexpr QRgb FRAME_COLOR = 0x0000FF;
    static constexpr QRgb ACTIVE_COLOR = 0x009900;
    static constexpr QRgb IDLE_COLOR = 0x990000;

    /// What one drawing fills: the frame behind, the bar over it.
    struct Geometry
    {
        QRect frame;
        QRect bar;
        QRgb barColor;
    };
    /// The drawing of a level in a component of height h.
    static Geometry geometry(int level, int height);

    explicit MicActivityLevelIndicator(QQuickItem *parent = nullptr);

    int dataProvider() const { return m_level; }
    void setDataProvider(int level);
    void paint(QPainter *painter) override;

Q_SIGNALS:
    void dataProviderChanged();

private:
    int m_level = 0;
};
