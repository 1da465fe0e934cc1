#pragma once

#include "presenter/whiteboard/view/PanzoomMath.h"

#include <QtGlobal>
#include <cmath>

/// What both whiteboard viewports keep of the tab's visible area: the zoom, the scroll fraction of
/// each axis, the document's size and the content's rotation. A plain value; each viewport decides
/// what a change shows and which signals it raises.
class PanzoomState
{
public:
    enum Axis
    {
        Horizontal = 0,
        Vertical = 1
    };

    /// `scale` is the zoom before any is set: not a number for "unset".
    explicit PanzoomState(double scale = qQNaN()) : m_scale(scale) {}

    /// The zoom as set.
    double scale() const { return m_scale; }
    /// The zoom as read where an unset one counts 1.
    double scaleOrOne() const { return std::isnan(m_scale) ? 1.0 : m_scale; }
    /// The zoom the content is drawn at: the set one when it is usable, else 1.
    double drawnScale() const { return panzoom::isUsable(m_scale) ? m_scale : 1.0; }
    /// Stores the zoom; false when it equals the stored one.
    bool setScale(double scale)
    {
        if (m_scale == scale)
            return false;
        m_scale = scale;
        return true;
    }

    /// The scroll position of an axis as a fraction of the visible size.
    double fraction(Axis axis) const { return m_fraction[axis]; }
    /// Stores the fraction; false when it equals the stored one.
    bool setFraction(Axis axis, double fraction)
    {
        if (m_fraction[axis] == fraction)
            return false;
        m_fraction[axis] = fraction;
        return true;
    }

    /// The document's size; not a number until one is given.
    double documentWidth() const { return m_documentWidth; }
    double documentHeight() const { return m_documentHeight; }
    /// Stores a width that is a number, also the stored one again; false for one that is not.
    bool setDocumentWidth(double width) { return setSide(m_documentWidth, width); }
    bool setDocumentHeight(double height) { return setSide(m_documentHeight, height); }

    int contentRotation() const { return m_contentRotation; }
    /// Stores the rotation; false when it equals the stored one.
    bool setContentRotation(int degrees)
    {
        if (m_contentRotation == degrees)
            return false;
        m_contentRotation = degrees;
        return true;
    }

private:
    static bool setSide(double &side, double value)
    {
        if (std::isnan(value))
            return false;
        side = value;
        return true;
    }

    double m_scale;
    double m_fraction[2] = {0, 0};
    double m_documentWidth = qQNaN();
    double m_documentHeight = qQNaN();
    int m_contentRotation = 0;
};
