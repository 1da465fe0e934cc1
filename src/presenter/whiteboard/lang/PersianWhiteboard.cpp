#include "presenter/whiteboard/lang/PersianWhiteboard.h"

QString PersianWhiteboard::FIT_PAGE() const
{
    // Says "fit width", and FIT_WIDTH() says "fit whole"; the pair is crossed in the same way as
    // the English one.
    return QStringLiteral("\u0627\u0646\u0637\u0628\u0627\u0642 \u0639\u0631\u0636");
}

QString PersianWhiteboard::FIT_WIDTH() const
{
    return QStringLiteral("\u0627\u0646\u0637\u0628\u0627\u0642 \u06a9\u0644");
}

QString PersianWhiteboard::PAGE() const
{
    return QStringLiteral("\u0635\u0641\u062d\u0647");
}

QString PersianWhiteboard::ZOOM() const
{
    return QStringLiteral("\u0628\u0632\u0631\u06af \u0646\u0645\u0627\u06cc\u06cc");
}

QString PersianWhiteboard::MOVE() const
{
    return QStringLiteral("\u0627\u0646\u062a\u0642\u0627\u0644");
}

QString PersianWhiteboard::SELECT() const
{
    return QStringLiteral("\u0627\u0646\u062a\u062e\u0627\u0628");
}

QString PersianWhiteboard::LINE() const
{
    // Literally "straight line", which sets this tool apart from the freehand one.
    return QStringLiteral("\u062e\u0637 \u0631\u0627\u0633\u062a");
}

QString PersianWhiteboard::RECTANGLE() const
{
    // Spelt with the Arabic yeh U+064A, as is CIRCLE(), while ZOOM() uses the Persian yeh U+06CC;
    // a search for one form does not find the other.
    return QStringLiteral("\u0645\u0633\u062a\u0637\u064a\u0644");
}

QString PersianWhiteboard::CIRCLE() const
{
    return QStringLiteral("\u0628\u064a\u0636\u064a");
}

QString PersianWhiteboard::FREEHAND() const
{
    return QStringLiteral("\u062f\u0633\u062a \u0646\u0648\u0634\u062a\u0647");
}

QString PersianWhiteboard::TEXT() const
{
    return QStringLiteral("\u0645\u062a\u0646");
}

QString PersianWhiteboard::STAMPIMAGE() const
{
    // A null QString, as in English, so this tool has no wording in either language.
    return QString();
}

QString PersianWhiteboard::ERASER() const
{
    return QStringLiteral("\u062d\u0630\u0641");
}

QString PersianWhiteboard::WHITEPEN() const
{
    // Reads "eraser", while ERASER() above reads "delete".
    return QStringLiteral("\u067e\u0627\u06a9 \u06a9\u0646");
}

QString PersianWhiteboard::POINTER() const
{
    return QStringLiteral("\u0627\u0634\u0627\u0631\u0647 \u06af\u0631");
}

QString PersianWhiteboard::ERROR() const
{
    return QStringLiteral("\u062e\u0637\u0627");
}

QString PersianWhiteboard::NO_SHAPE_FILL() const
{
    return QStringLiteral("\u0641\u0627\u0642\u062f \u0632\u0645\u06cc\u0646\u0647");
}

QString PersianWhiteboard::NO_SHAPE_BORDER() const
{
    return QStringLiteral("\u0641\u0627\u0642\u062f \u0645\u062d\u06cc\u0637");
}

QString PersianWhiteboard::SHAPE_FILL_COLOR() const
{
    return QStringLiteral("\u0631\u0646\u06af \u0632\u0645\u06cc\u0646\u0647:");
}

QString PersianWhiteboard::SHAPE_BORDER_COLOR() const
{
    return QStringLiteral("\u0631\u0646\u06af \u0645\u062d\u06cc\u0637:");
}

QString PersianWhiteboard::SHAPE_BORDER_WIDTH() const
{
    return QStringLiteral("\u0636\u062e\u0627\u0645\u062a \u0645\u062d\u06cc\u0637:");
}

QString PersianWhiteboard::LINE_WIDTH() const
{
    return QStringLiteral("\u0636\u062e\u0627\u0645\u062a \u062e\u0637:");
}

QString PersianWhiteboard::LINE_COLOR() const
{
    return QStringLiteral("\u0631\u0646\u06af \u062e\u0637:");
}

QString PersianWhiteboard::HANDSHAPE_COLOR() const
{
    // Speaks of the pen where LINE_COLOR() speaks of the line; English uses the same words for
    // both.
    return QStringLiteral("\u0631\u0646\u06af \u0642\u0644\u0645:");
}

QString PersianWhiteboard::HANDSHAPE_WIDTH() const
{
    return QStringLiteral("\u0636\u062e\u0627\u0645\u062a \u0642\u0644\u0645:");
}

QString PersianWhiteboard::ERASER_WIDTH() const
{
    // Has no closing colon, unlike the other width labels, and the English text has none either.
    return QStringLiteral("\u0636\u062e\u0627\u0645\u062a \u067e\u0627\u06a9 \u06a9\u0646");
}

QString PersianWhiteboard::NEXT_PAGE() const
{
    return QStringLiteral("\u0635\u0641\u062d\u0647 \u0628\u0639\u062f");
}

QString PersianWhiteboard::BACK_PAGE() const
{
    return QStringLiteral("\u0635\u0641\u062d\u0647 \u0642\u0628\u0644");
}

QString PersianWhiteboard::NEXT_STEP() const
{
    // Speaks of the next "effect", not the next step; BACK_STEP() does the same for the previous
    // one.
    return QStringLiteral("\u0627\u0641\u06a9\u062a \u0628\u0639\u062f");
}

QString PersianWhiteboard::BACK_STEP() const
{
    return QStringLiteral("\u0627\u0641\u06a9\u062a \u0642\u0628\u0644");
}

QString PersianWhiteboard::ROTATE_CLOCKWISE() const
{
    return QStringLiteral("\u0686\u0631\u062e\u0634 \u0633\u0627\u0639\u062a\u06af\u0631\u062f");
}

QString PersianWhiteboard::ROTATE_COUNTER_CLOCKWISE() const
{
    return QStringLiteral("\u0686\u0631\u062e\u0634 \u067e\u0627\u062f\u0633\u0627\u0639\u062a\u06af\u0631\u062f");
}
