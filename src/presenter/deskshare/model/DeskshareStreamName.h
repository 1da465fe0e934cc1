#pragma once

#include <QString>

/// The desk-share stream-name form: any text, the separator "____", the publisher's user name.
/// "null" stands for no stream.
namespace DeskshareStreamName {
inline const QString SEPARATOR = QStringLiteral("____");
inline const QString NONE = QStringLiteral("null");

/// The text between the first separator and the next one (or the end); empty without a separator.
QString publisherOf(const QString &streamName);
/// Whether the name may go to the local desk-share program, whose messages join their parts with
/// "!" and "*": not empty, and without "!", "*" or control characters.
bool isAcceptable(const QString &streamName);
} // namespace DeskshareStreamName
