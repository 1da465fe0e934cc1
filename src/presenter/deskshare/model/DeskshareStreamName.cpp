/*
 * Takes desk-share stream names apart and checks them with plain text scans, keeping no state.
 */
#include "presenter/deskshare/model/DeskshareStreamName.h"

namespace DeskshareStreamName {

QString publisherOf(const QString &streamName)
{
    const qsizetype start = streamName.indexOf(SEPARATOR);
    if (start < 0)
        return {};
    const qsizetype from = start + SEPARATOR.size();
    const qsizetype end = streamName.indexOf(SEPARATOR, from);
    // "x____ann____7" and "x____ann" both give "ann"; "x____" gives an empty name.
    return end < 0 ? streamName.mid(from) : streamName.mid(from, end - from);
}

bool isAcceptable(const QString &streamName)
{
    if (streamName.isEmpty())
        return false;
    for (const QChar c : streamName) {
        if (c == QLatin1Char('!') || c == QLatin1Char('*'))
            return false;
        // Line and paragraph separators have Unicode categories of their own, so testing for
        // control characters alone would let them through.
        const QChar::Category category = c.category();
        if (category == QChar::Other_Control || category == QChar::Separator_Line ||
            category == QChar::Separator_Paragraph)
            return false;
    }
    return true;
}

} // namespace DeskshareStreamName
