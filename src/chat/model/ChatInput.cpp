/*
 * Decides, without keeping state, what leaves the chat input and what stays in it; both ways of
 * sending end in sendStep(), where the permission is checked.
 */
#include "chat/model/ChatInput.h"

ChatInput::Step ChatInput::enterStep(const QString &text, bool mayChat)
{
    if (text.isEmpty())
        return {};
    if (text.at(0) == QLatin1Char('\n')) {
        if (text.size() == 1)
            return {};
        Step step = sendStep(text.mid(1), mayChat);
        // The unsent step holds only the text after the line feed, so the whole input is put back:
        // "\nhi" stays "\nhi".
        if (!step.send)
            step.remaining = text;
        return step;
    }
    return sendStep(text, mayChat);
}

ChatInput::Step ChatInput::sendStep(const QString &text, bool mayChat)
{
    if (!mayChat)
        return {false, QString(), text};
    return {true, text, QString()};
}

QString ChatInput::givenBack(const QString &input, const QString &refused)
{
    if (input.isEmpty())
        return refused;
    if (refused.isEmpty())
        return input;
    return refused + QLatin1Char(' ') + input;
}
