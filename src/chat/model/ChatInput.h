#pragma once

#include <QString>

/// The rules of the chat's input row, apart from the view so they are tested as tables.
class ChatInput
{
public:
    struct Step
    {
        /// Whether a message goes out, and its text.
        bool send = false;
        QString body;
        /// What the input holds afterwards.
        QString remaining;
    };

    /// Enter in the input: an empty input sends nothing; a leading line feed is dropped, and sends
    /// nothing when it was all there was; otherwise the text goes out as it is. Text that may not be
    /// sent stays in the input.
    static Step enterStep(const QString &text, bool mayChat);
    /// The send button: the whole text as it is, an empty one too.
    static Step sendStep(const QString &text, bool mayChat);
    /// A message the server refused goes back to the input, in front of what was typed since.
    static QString givenBack(const QString &input, const QString &refused);
};
