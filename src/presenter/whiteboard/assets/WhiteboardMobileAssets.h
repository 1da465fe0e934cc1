#pragma once

#include "presenter/whiteboard/assets/IWhiteboardAssets.h"

/// The whiteboard's pictures, built into the whiteboard's QML module.
class WhiteboardMobileAssets : public IWhiteboardAssets
{
    Q_OBJECT

public:
    using IWhiteboardAssets::IWhiteboardAssets;

    /// Installs this set's maker into the icon-set factory; called at start-up.
    static void install();

    /// Whether the session-wide texts run right to left, read anew at each call.
    static bool rightToLeft();

    QUrl BACK_ICON() const override;
    QUrl BACK_STEP_ICON() const override;
    QUrl FIT_PAGE_ICON() const override;
    QUrl FIT_WIDTH_ICON() const override;
    QUrl NEXT_ICON() const override;
    QUrl NEXT_STEP_ICON() const override;
    QUrl SELECT_ICON() const override;
    QUrl SHARE_POINTER_ICON() const override;
    QUrl LINE_ICON() const override;
    QUrl RECT_ICON() const override;
    QUrl CIRCLE_ICON() const override;
    QUrl HANDSHAPE_ICON() const override;
    QUrl TEXT_ICON() const override;
    QUrl WHITE_PEN_ICON() const override;
    QUrl ERASER_ICON() const override;
    QUrl BACKGROUNG() const override;
    QUrl ROTATE_CLOCKWISE() const override;
    QUrl ROTATE_COUNTER_CLOCKWISE() const override;
    QUrl ZOOM_IN_ICON() const override;
    QUrl ZOOM_OUT_ICON() const override;
    QUrl MOVE_ICON() const override;
    QUrl PAINT_TOOL_ICON() const override;

private:
    static QUrl icon(const char *name);
};
