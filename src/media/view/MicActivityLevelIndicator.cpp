/*
 * Paints a level as a coloured bar rising from the bottom edge, with a frame behind it. The setter
 * stores the level and asks for a repaint only when it changes. The paint call then leaves the
 * arithmetic to a static function of level and height.
 */
#include "media/view/MicActivityLevelIndicator.h"

#include <QPainter>
#include <QtGlobal>

MicActivityLevelIndicator::Geometry MicActivityLevelIndicator::geometry(int level, int height)
{
    // A level above 100 would draw the bar above the component's top.
    const int l = qBound(0, level, 100);
    int bar = 0;
    int top = height;
    QRgb color = IDLE_COLOR;
    if (l > 0) {
        // Level 25 in a height of 40 gives a bar of 10 from y 30, and a frame of 12 from y 28.
        bar = int(l / 100.0 * height);
        top = int(height * (1 - l / 100.0));
        color = ACTIVE_COLOR;
    }
    return {QRect(1, top - 2, 9, bar > 0 ? bar + 2 : 0), QRect(3, top, 5, bar), color};
}

MicActivityLevelIndicator::MicActivityLevelIndicator(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setImplicitWidth(10);
}

void MicActivityLevelIndicator::setDataProvider(int level)
{
    if (m_level == level)
        return;
    m_level = level;
    Q_EMIT dataProviderChanged();
    update();
}

void MicActivityLevelIndicator::paint(QPainter *painter)
{
    // QColor ignores the alpha of a QRgb, so these constants without alpha still paint opaque.
    const Geometry g = geometry(m_level, int(height()));
    if (!g.frame.isEmpty())
        painter->fillRect(g.frame, QColor(FRAME_COLOR));
    if (!g.bar.isEmpty())
        painter->fillRect(g.bar, QColor(g.barColor));
}
