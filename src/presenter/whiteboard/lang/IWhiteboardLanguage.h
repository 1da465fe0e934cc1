#pragma once

#include "core/lang/ILanguage.h"

/// The whiteboard's texts: fitting, page and zoom, one per tool, the tool menus' options and the
/// page, step and rotation buttons. FIT_PAGE holds the words for fitting the width and FIT_WIDTH
/// those for fitting the page; ERASER (which removes whole shapes) reads "Remove" and WHITEPEN
/// reads "Eraser". STAMPIMAGE gives no text.
class IWhiteboardLanguage : public ILanguage
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString FIT_PAGE READ FIT_PAGE CONSTANT)
    Q_PROPERTY(QString FIT_WIDTH READ FIT_WIDTH CONSTANT)
    Q_PROPERTY(QString PAGE READ PAGE CONSTANT)
    Q_PROPERTY(QString ZOOM READ ZOOM CONSTANT)
    Q_PROPERTY(QString MOVE READ MOVE CONSTANT)
    Q_PROPERTY(QString SELECT READ SELECT CONSTANT)
    Q_PROPERTY(QString LINE READ LINE CONSTANT)
    Q_PROPERTY(QString RECTANGLE READ RECTANGLE CONSTANT)
    Q_PROPERTY(QString CIRCLE READ CIRCLE CONSTANT)
    Q_PROPERTY(QString FREEHAND READ FREEHAND CONSTANT)
    Q_PROPERTY(QString TEXT READ TEXT CONSTANT)
    Q_PROPERTY(QString STAMPIMAGE READ STAMPIMAGE CONSTANT)
    Q_PROPERTY(QString ERASER READ ERASER CONSTANT)
    Q_PROPERTY(QString WHITEPEN READ WHITEPEN CONSTANT)
    Q_PROPERTY(QString POINTER READ POINTER CONSTANT)
    Q_PROPERTY(QString ERROR READ ERROR CONSTANT)
    Q_PROPERTY(QString NO_SHAPE_FILL READ NO_SHAPE_FILL CONSTANT)
    Q_PROPERTY(QString NO_SHAPE_BORDER READ NO_SHAPE_BORDER CONSTANT)
    Q_PROPERTY(QString SHAPE_FILL_COLOR READ SHAPE_FILL_COLOR CONSTANT)
    Q_PROPERTY(QString SHAPE_BORDER_COLOR READ SHAPE_BORDER_COLOR CONSTANT)
    Q_PROPERTY(QString SHAPE_BORDER_WIDTH READ SHAPE_BORDER_WIDTH CONSTANT)
    Q_PROPERTY(QString LINE_WIDTH READ LINE_WIDTH CONSTANT)
    Q_PROPERTY(QString LINE_COLOR READ LINE_COLOR CONSTANT)
    Q_PROPERTY(QString HANDSHAPE_COLOR READ HANDSHAPE_COLOR CONSTANT)
    Q_PROPERTY(QString HANDSHAPE_WIDTH READ HANDSHAPE_WIDTH CONSTANT)
    Q_PROPERTY(QString ERASER_WIDTH READ ERASER_WIDTH CONSTANT)
    Q_PROPERTY(QString NEXT_PAGE READ NEXT_PAGE CONSTANT)
    Q_PROPERTY(QString BACK_PAGE READ BACK_PAGE CONSTANT)
    Q_PROPERTY(QString NEXT_STEP READ NEXT_STEP CONSTANT)
    Q_PROPERTY(QString BACK_STEP READ BACK_STEP CONSTANT)
    Q_PROPERTY(QString ROTATE_CLOCKWISE READ ROTATE_CLOCKWISE CONSTANT)
    Q_PROPERTY(QString ROTATE_COUNTER_CLOCKWISE READ ROTATE_COUNTER_CLOCKWISE CONSTANT)

public:
    virtual QString FIT_PAGE() const = 0;
    virtual QString FIT_WIDTH() const = 0;
    virtual QString PAGE() const = 0;
    virtual QString ZOOM() const = 0;
    virtual QString MOVE() const = 0;
    virtual QString SELECT() const = 0;
    virtual QString LINE() const = 0;
    virtual QString RECTANGLE() const = 0;
    virtual QString CIRCLE() const = 0;
    virtual QString FREEHAND() const = 0;
    virtual QString TEXT() const = 0;
    virtual QString STAMPIMAGE() const = 0;
    virtual QString ERASER() const = 0;
    virtual QString WHITEPEN() const = 0;
    virtual QString POINTER() const = 0;
    virtual QString ERROR() const = 0;
    virtual QString NO_SHAPE_FILL() const = 0;
    virtual QString NO_SHAPE_BORDER() const = 0;
    virtual QString SHAPE_FILL_COLOR() const = 0;
    virtual QString SHAPE_BORDER_COLOR() const = 0;
    virtual QString SHAPE_BORDER_WIDTH() const = 0;
    virtual QString LINE_WIDTH() const = 0;
    virtual QString LINE_COLOR() const = 0;
    virtual QString HANDSHAPE_COLOR() const = 0;
    virtual QString HANDSHAPE_WIDTH() const = 0;
    virtual QString ERASER_WIDTH() const = 0;
    virtual QString NEXT_PAGE() const = 0;
    virtual QString BACK_PAGE() const = 0;
    virtual QString NEXT_STEP() const = 0;
    virtual QString BACK_STEP() const = 0;
    virtual QString ROTATE_CLOCKWISE() const = 0;
    virtual QString ROTATE_COUNTER_CLOCKWISE() const = 0;

protected:
    using ILanguage::ILanguage;
};
