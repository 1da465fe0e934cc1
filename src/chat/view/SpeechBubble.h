#pragma once

#include <QRectF>

class PathSink;

/// The outline of a chat bubble: a rounded rectangle with a tail to a tip point.
class SpeechBubble
{
public:
    /// Adds the outline of the body rect, with corner radius r and a tail to the tip, to the sink.
    /// Only path segments are added; the caller sets the line and fill around it.
    static void drawSpeechBubble(PathSink &target, const QRectF &rect, double cornerRadius, double tipX, double tipY);
};
