#pragma once

#include <QObject>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

/// The sizing rules of the layouts' containers: the share of a divided box that a child takes,
/// the media frame's first height and the 4:3 fitting of the media panel into its frame.
/// QML binds to these instead of computing sizes itself.
class LayoutGeometry : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int PADDING READ padding CONSTANT)
    Q_PROPERTY(int DIVIDER READ divider CONSTANT)

public:
    /// The main column's padding on each of its four sides.
    static constexpr int MAIN_COLUMN_PADDING_PX = 5;
    /// The thickness of the dividers that the user drags between the children of a divided box.
    static constexpr int DIVIDER_PX = 6;
    /// The media panel's height beyond its 4:3 picture (its bar).
    static constexpr qreal MEDIA_PANEL_EXTRA_HEIGHT_PX = 35;

    using QObject::QObject;

    int padding() const { return MAIN_COLUMN_PADDING_PX; }
    int divider() const { return DIVIDER_PX; }

    /// The size along the box's direction of a child that takes percent of a divided box of that
    /// size with that many children: a percentage of what the dividers leave, never below 0.
    static qreal shareOf(qreal boxSize, qreal percent, int childCount);
    Q_INVOKABLE qreal share(qreal boxSize, qreal percent, int childCount) const
    {
        return shareOf(boxSize, percent, childCount);
    }

    /// The height a media frame of that width is given when it is made: a 4:3 picture and its bar.
    static qreal mediaFrameHeight(qreal frameWidth);
    /// The media panel's size inside a frame of that size: as wide as the frame when the frame is
    /// taller than the panel needs; otherwise as high as the frame and 4:3 to it when the frame
    /// is wider; otherwise the frame itself.
    static QSizeF fitMediaPanel(const QSizeF &frame);
};
