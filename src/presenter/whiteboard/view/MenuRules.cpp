/*
 * Plain functions that turn menu input into values the whiteboard can use, keeping no state of
 * their own. Typed text goes through a lenient number reader and then a page range check, while
 * page steps are checked against the same range directly. A tool number maps to the name of an
 * options bar state. Input that leads to no usable answer gives an empty optional, so callers can
 * leave things unchanged.
 */
#include "presenter/whiteboard/view/MenuRules.h"

#include "presenter/whiteboard/model/WhiteboardModel.h"

#include <climits>

namespace menurules {

std::optional<int> readNumber(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    qint64 value = 0;
    bool any = false;
    for (; i < n; ++i) {
        const QChar c = text.at(i);
        // Only decimal digits count (not superscripts or other number forms).
        if (c.category() != QChar::Number_DecimalDigit)
            break;
        any = true;
        // Growth stops once the value reaches INT_MAX, so it stays far inside 64 bits however many
        // digits follow: 99999999999 stops at 9999999999 and is then cut to 2147483647.
        if (value < INT_MAX)
            value = value * 10 + c.digitValue();
    }
    if (!any)
        return std::nullopt;
    if (value > INT_MAX)
        value = INT_MAX;
    return negative ? -int(value) : int(value);
}

std::optional<int> pageFromText(const QString &text, double pageCount)
{
    const auto number = readNumber(text);
    if (!number || *number < 1)
        return std::nullopt;
    // With 10 pages "12" gives nothing, but with a count of 0 it gives 12.
    if (pageCount > 0 && *number > pageCount)
        return std::nullopt;
    return number;
}

std::optional<int> steppedPage(int page, int delta, double pageCount)
{
    // Added in 64 bits, because INT_MAX plus 1 would overflow an int before the checks below could
    // refuse it.
    const qint64 next = qint64(page) + delta;
    if (next < 1)
        return std::nullopt;
    if (pageCount > 0 && next > pageCount)
        return std::nullopt;
    if (next > INT_MAX)
        return std::nullopt;
    return int(next);
}

std::optional<QString> bottomStateForTool(int tool)
{
    switch (tool) {
    case WhiteboardModel::TEXT:
    case WhiteboardModel::SELECT:
    case WhiteboardModel::POINTER:
    case WhiteboardModel::ERASER:
        return QStringLiteral("blankMenubar");
    case WhiteboardModel::LINE:
        return QStringLiteral("lineMenubar");
    case WhiteboardModel::CIRCLE:
    case WhiteboardModel::RECTANGLE:
        return QStringLiteral("standardMenubar");
    case WhiteboardModel::FREEHAND:
        return QStringLiteral("freehandMenubar");
    case WhiteboardModel::WHITEPEN:
        return QStringLiteral("whitePenMenubar");
    default:
        return std::nullopt;
    }
}

} // namespace menurules
