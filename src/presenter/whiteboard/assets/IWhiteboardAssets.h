#pragma once

#include "core/assets/IAssets.h"
#include "core/assets/IconTable.h"

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <utility>

// The whiteboard icon set's keys, read by OZO_ICON_SET.
// clang-format off
#define OZO_WHITEBOARD_ICONS(icon, own)                                                                                \
    own(BACK_ICON) own(BACK_STEP_ICON) icon(FIT_PAGE_ICON) icon(FIT_WIDTH_ICON) own(NEXT_ICON) own(NEXT_STEP_ICON)     \
        icon(SELECT_ICON) icon(SHARE_POINTER_ICON) icon(LINE_ICON) icon(RECT_ICON) icon(CIRCLE_ICON)                   \
            icon(HANDSHAPE_ICON) icon(TEXT_ICON) icon(WHITE_PEN_ICON) icon(ERASER_ICON) icon(BACKGROUNG)               \
                icon(ROTATE_CLOCKWISE) icon(ROTATE_COUNTER_CLOCKWISE) icon(ZOOM_IN_ICON) icon(ZOOM_OUT_ICON)           \
                    icon(MOVE_ICON) icon(PAINT_TOOL_ICON)
// clang-format on

/// The whiteboard's pictures. The back and next pictures of pages and steps are decided at each
/// read: under a right-to-left session they give each other's pictures.
class IWhiteboardAssets : public QObject, public IAssets
{
    Q_OBJECT
    QML_ANONYMOUS
    OZO_WHITEBOARD_ICONS(OZO_ICON_PROPERTY, OZO_ICON_PROPERTY)

public:
    OZO_ICON_SET(OZO_WHITEBOARD_ICONS)

    /// Whether the session-wide texts run right to left, read anew at each call.
    static bool rightToLeft();
    QUrl BACK_ICON() const { return icon(rightToLeft() ? Key::NEXT_ICON : Key::BACK_ICON); }
    QUrl BACK_STEP_ICON() const { return icon(rightToLeft() ? Key::NEXT_STEP_ICON : Key::BACK_STEP_ICON); }
    QUrl NEXT_ICON() const { return icon(rightToLeft() ? Key::BACK_ICON : Key::NEXT_ICON); }
    QUrl NEXT_STEP_ICON() const { return icon(rightToLeft() ? Key::BACK_STEP_ICON : Key::NEXT_STEP_ICON); }

protected:
    explicit IWhiteboardAssets(IconTable icons, QObject *parent = nullptr) : QObject(parent), m_icons(std::move(icons))
    {
    }

private:
    IconTable m_icons;
};
