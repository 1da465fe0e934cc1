#pragma once

#include "core/platform/ISoftKeyboard.h"

/// A soft keyboard a test shows and hides: its rectangle in stage pixels and the density scale.
/// Installs itself while alive.
class FakeSoftKeyboard : public ISoftKeyboard
{
public:
    FakeSoftKeyboard() { ISoftKeyboard::install(this); }
    ~FakeSoftKeyboard() override { ISoftKeyboard::install(nullptr); }

    QRectF rectangle() const override { return m_rect; }
    qreal densityScale() const override { return scale; }

    /// Shows a keyboard whose top is at top (stage pixels), as wide as width.
    void show(qreal top, bool userCaused = true, qreal width = 1000, qreal height = 400)
    {
        m_rect = QRectF(0, top, width, height);
        Q_EMIT shown(userCaused);
    }
    void hide(bool userCaused)
    {
        m_rect = QRectF();
        Q_EMIT hidden(userCaused);
    }

    qreal scale = 1;

private:
    QRectF m_rect;
};
