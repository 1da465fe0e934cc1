/*
 * Supplies the English wording of the whiteboard: each getter returns one fixed text and touches
 * no state, so the getters can be called in any order and as often as needed. QStringLiteral
 * builds the string data at compile time, so a call does not convert or allocate text. A caller
 * picks a text by getter name, and the wording does not always match that name, so check the
 * returned words before reusing a getter.
 */
#include "presenter/whiteboard/lang/EnglishWhiteboard.h"

QString EnglishWhiteboard::FIT_PAGE() const
{
    // The words name the width although the getter says page; FIT_WIDTH() is its counterpart, so
    // change the two together.
    return QStringLiteral("Fit Width");
}

QString EnglishWhiteboard::FIT_WIDTH() const
{
    return QStringLiteral("Fit Page");
}

QString EnglishWhiteboard::PAGE() const
{
    return QStringLiteral("Page");
}

QString EnglishWhiteboard::ZOOM() const
{
    return QStringLiteral("Zoom");
}

QString EnglishWhiteboard::MOVE() const
{
    return QStringLiteral("Move");
}

QString EnglishWhiteboard::SELECT() const
{
    return QStringLiteral("Select");
}

QString EnglishWhiteboard::LINE() const
{
    return QStringLiteral("Line");
}

QString EnglishWhiteboard::RECTANGLE() const
{
    return QStringLiteral("Rectangle");
}

QString EnglishWhiteboard::CIRCLE() const
{
    return QStringLiteral("Ellipse");
}

QString EnglishWhiteboard::FREEHAND() const
{
    return QStringLiteral("Freehand");
}

QString EnglishWhiteboard::TEXT() const
{
    return QStringLiteral("Text");
}

QString EnglishWhiteboard::STAMPIMAGE() const
{
    // A default-constructed QString is null as well as empty, so isNull() and isEmpty() are both
    // true for this text.
    return QString();
}

QString EnglishWhiteboard::ERASER() const
{
    return QStringLiteral("Remove");
}

QString EnglishWhiteboard::WHITEPEN() const
{
    // ERASER() already reads "Remove", which leaves the word "Eraser" free for this tool.
    return QStringLiteral("Eraser");
}

QString EnglishWhiteboard::POINTER() const
{
    return QStringLiteral("Pointer");
}

QString EnglishWhiteboard::ERROR() const
{
    return QStringLiteral("Error");
}

QString EnglishWhiteboard::NO_SHAPE_FILL() const
{
    return QStringLiteral("No Fill");
}

QString EnglishWhiteboard::NO_SHAPE_BORDER() const
{
    return QStringLiteral("No Border");
}

QString EnglishWhiteboard::SHAPE_FILL_COLOR() const
{
    return QStringLiteral("Fill Color:");
}

QString EnglishWhiteboard::SHAPE_BORDER_COLOR() const
{
    // The text begins with U+200C, an invisible zero-width non-joiner, so it is 14 characters
    // long, not 13, and does not compare equal to a plain "Border Color:".
    return QStringLiteral("\u200cBorder Color:");
}

QString EnglishWhiteboard::SHAPE_BORDER_WIDTH() const
{
    return QStringLiteral("Border Width:");
}

QString EnglishWhiteboard::LINE_WIDTH() const
{
    return QStringLiteral("Line Width:");
}

QString EnglishWhiteboard::LINE_COLOR() const
{
    return QStringLiteral("Line Color:");
}

QString EnglishWhiteboard::HANDSHAPE_COLOR() const
{
    // Same words as LINE_COLOR(), kept as a separate getter because the Persian texts tell the two
    // apart.
    return QStringLiteral("Line Color:");
}

QString EnglishWhiteboard::HANDSHAPE_WIDTH() const
{
    return QStringLiteral("Line Width:");
}

QString EnglishWhiteboard::ERASER_WIDTH() const
{
    return QStringLiteral("Eraser Width");
}

QString EnglishWhiteboard::NEXT_PAGE() const
{
    return QStringLiteral("Next Page");
}

QString EnglishWhiteboard::BACK_PAGE() const
{
    return QStringLiteral("Previous Page");
}

QString EnglishWhiteboard::NEXT_STEP() const
{
    return QStringLiteral("");
}

QString EnglishWhiteboard::BACK_STEP() const
{
    return QStringLiteral("");
}

QString EnglishWhiteboard::ROTATE_CLOCKWISE() const
{
    return QStringLiteral("");
}

QString EnglishWhiteboard::ROTATE_COUNTER_CLOCKWISE() const
{
    return QStringLiteral("");
}
