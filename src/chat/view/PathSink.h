#pragma once

/// Where an outline's path goes, segment by segment: a painter path on screen, a recorder in tests.
class PathSink
{
public:
    virtual ~PathSink() = default;
    virtual void moveTo(double x, double y) = 0;
    virtual void lineTo(double x, double y) = 0;
    /// A quadratic curve with one control point.
    virtual void curveTo(double controlX, double controlY, double x, double y) = 0;
};
