#pragma once

#include <QPointF>
#include <QString>

/// What the desk share's writer and loader share: one operation per key of the area's object.
class IDeskshareEventList
{
public:
    virtual ~IDeskshareEventList() = default;
    virtual void cursorLocationChanged(const QPointF &location) = 0;
    virtual void streamNameChanged(const QString &name, double timeStamp = -1) = 0;
    virtual void dimensionChanged(const QPointF &size) = 0;
    virtual void changeGrant(const QString &username, bool allowed) = 0;
};
