/*
 * Declares the English texts as overrides of the getters that come through EnglishLanguage from
 * IWhiteboardLanguage, so code holding the interface gets English without knowing this class. The
 * class adds no data of its own and takes over its base's constructors. Because each getter is
 * marked override, renaming or removing one in the interface stops the build here instead of
 * leaving a getter that nobody calls.
 */
#pragma once

#include "core/lang/EnglishLanguage.h"
#include "presenter/whiteboard/lang/IWhiteboardLanguage.h"

/// The whiteboard texts in English (left to right).
class EnglishWhiteboard : public EnglishLanguage<IWhiteboardLanguage>
{
    Q_OBJECT

public:
    using EnglishLanguage::EnglishLanguage;

    QString FIT_PAGE() const override;
    QString FIT_WIDTH() const override;
    QString PAGE() const override;
    QString ZOOM() const override;
    QString MOVE() const override;
    QString SELECT() const override;
    QString LINE() const override;
    QString RECTANGLE() const override;
    QString CIRCLE() const override;
    QString FREEHAND() const override;
    QString TEXT() const override;
    // The one getter whose text is a null QString in both languages.
    QString STAMPIMAGE() const override;
    QString ERASER() const override;
    QString WHITEPEN() const override;
    QString POINTER() const override;
    QString ERROR() const override;
    QString NO_SHAPE_FILL() const override;
    QString NO_SHAPE_BORDER() const override;
    QString SHAPE_FILL_COLOR() const override;
    QString SHAPE_BORDER_COLOR() const override;
    QString SHAPE_BORDER_WIDTH() const override;
    QString LINE_WIDTH() const override;
    QString LINE_COLOR() const override;
    QString HANDSHAPE_COLOR() const override;
    QString HANDSHAPE_WIDTH() const override;
    QString ERASER_WIDTH() const override;
    QString NEXT_PAGE() const override;
    QString BACK_PAGE() const override;
    QString NEXT_STEP() const override;
    QString BACK_STEP() const override;
    QString ROTATE_CLOCKWISE() const override;
    QString ROTATE_COUNTER_CLOCKWISE() const override;
};
