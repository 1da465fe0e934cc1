#pragma once

#include "core/assets/IAssets.h"

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

/// The whiteboard's pictures. The back and next pictures of pages and steps are decided at each
/// read: under a right-to-left session they give each other's pictures.
class IWhiteboardAssets : public QObject, public IAssets
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QUrl BACK_ICON READ BACK_ICON CONSTANT)
    Q_PROPERTY(QUrl BACK_STEP_ICON READ BACK_STEP_ICON CONSTANT)
    Q_PROPERTY(QUrl FIT_PAGE_ICON READ FIT_PAGE_ICON CONSTANT)
    Q_PROPERTY(QUrl FIT_WIDTH_ICON READ FIT_WIDTH_ICON CONSTANT)
    Q_PROPERTY(QUrl NEXT_ICON READ NEXT_ICON CONSTANT)
    Q_PROPERTY(QUrl NEXT_STEP_ICON READ NEXT_STEP_ICON CONSTANT)
    Q_PROPERTY(QUrl SELECT_ICON READ SELECT_ICON CONSTANT)
    Q_PROPERTY(QUrl SHARE_POINTER_ICON READ SHARE_POINTER_ICON CONSTANT)
    Q_PROPERTY(QUrl LINE_ICON READ LINE_ICON CONSTANT)
    Q_PROPERTY(QUrl RECT_ICON READ RECT_ICON CONSTANT)
    Q_PROPERTY(QUrl CIRCLE_ICON READ CIRCLE_ICON CONSTANT)
    Q_PROPERTY(QUrl HANDSHAPE_ICON READ HANDSHAPE_ICON CONSTANT)
    Q_PROPERTY(QUrl TEXT_ICON READ TEXT_ICON CONSTANT)
    Q_PROPERTY(QUrl WHITE_PEN_ICON READ WHITE_PEN_ICON CONSTANT)
    Q_PROPERTY(QUrl ERASER_ICON READ ERASER_ICON CONSTANT)
    Q_PROPERTY(QUrl BACKGROUNG READ BACKGROUNG CONSTANT)
    Q_PROPERTY(QUrl ROTATE_CLOCKWISE READ ROTATE_CLOCKWISE CONSTANT)
    Q_PROPERTY(QUrl ROTATE_COUNTER_CLOCKWISE READ ROTATE_COUNTER_CLOCKWISE CONSTANT)
    Q_PROPERTY(QUrl ZOOM_IN_ICON READ ZOOM_IN_ICON CONSTANT)
    Q_PROPERTY(QUrl ZOOM_OUT_ICON READ ZOOM_OUT_ICON CONSTANT)
    Q_PROPERTY(QUrl MOVE_ICON READ MOVE_ICON CONSTANT)
    Q_PROPERTY(QUrl PAINT_TOOL_ICON READ PAINT_TOOL_ICON CONSTANT)

public:
    virtual QUrl BACK_ICON() const = 0;
    virtual QUrl BACK_STEP_ICON() const = 0;
    virtual QUrl FIT_PAGE_ICON() const = 0;
    virtual QUrl FIT_WIDTH_ICON() const = 0;
    virtual QUrl NEXT_ICON() const = 0;
    virtual QUrl NEXT_STEP_ICON() const = 0;
    virtual QUrl SELECT_ICON() const = 0;
    virtual QUrl SHARE_POINTER_ICON() const = 0;
    virtual QUrl LINE_ICON() const = 0;
    virtual QUrl RECT_ICON() const = 0;
    virtual QUrl CIRCLE_ICON() const = 0;
    virtual QUrl HANDSHAPE_ICON() const = 0;
    virtual QUrl TEXT_ICON() const = 0;
    virtual QUrl WHITE_PEN_ICON() const = 0;
    virtual QUrl ERASER_ICON() const = 0;
    virtual QUrl BACKGROUNG() const = 0;
    virtual QUrl ROTATE_CLOCKWISE() const = 0;
    virtual QUrl ROTATE_COUNTER_CLOCKWISE() const = 0;
    virtual QUrl ZOOM_IN_ICON() const = 0;
    virtual QUrl ZOOM_OUT_ICON() const = 0;
    virtual QUrl MOVE_ICON() const = 0;
    virtual QUrl PAINT_TOOL_ICON() const = 0;

protected:
    explicit IWhiteboardAssets(QObject *parent = nullptr) : QObject(parent) {}
};
