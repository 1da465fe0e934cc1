/*
 * Checks the text rules of the chat input without a model or a connection. ChatInput's functions
 * take the text and the permission and return what to send and what stays in the field, so each
 * test is a table of inputs and expected results. The Enter key and the send button have separate
 * tables because they treat line feeds and empty text differently. The last table covers text that
 * was refused and returns to the input.
 */
#include "chat/model/ChatInput.h"

#include <QtTest>

class tst_ChatInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void enterStep_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("mayChat");
        QTest::addColumn<bool>("sends");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("remaining");
        QTest::newRow("empty sends nothing") << "" << true << false << ""
                                             << "";
        // Enter has already put its line feed into the field when the step runs, so a lone one
        // means that there was nothing to send.
        QTest::newRow("a lone line feed is dropped") << "\n"
                                                     << true << false << ""
                                                     << "";
        // Only the first line feed is taken off: "\n\nsalam" goes out as "\nsalam".
        QTest::newRow("a leading line feed is dropped once") << "\n\nsalam" << true << true << "\nsalam"
                                                             << "";
        QTest::newRow("text goes as typed") << "salam " << true << true << "salam "
                                            << "";
        // Text is not trimmed, so three spaces count as a message, unlike the empty text above.
        QTest::newRow("spaces only go unchanged") << "   " << true << true << "   "
                                                  << "";
        QTest::newRow("persian and digits")
            << QString::fromUtf8("سلام ۱۲ ok") << true << true << QString::fromUtf8("سلام ۱۲ ok") << "";
        QTest::newRow("without permission the text stays") << "salam" << false << false << ""
                                                           << "salam";
        // Without permission even the leading line feed is kept; the field has to come back
        // exactly as it was.
        QTest::newRow("without permission a line feed and text stay") << "\nsalam" << false << false << ""
                                                                      << "\nsalam";
    }
    void enterStep()
    {
        QFETCH(QString, text);
        QFETCH(bool, mayChat);
        QFETCH(bool, sends);
        QFETCH(QString, body);
        QFETCH(QString, remaining);
        const ChatInput::Step step = ChatInput::enterStep(text, mayChat);
        QCOMPARE(step.send, sends);
        QCOMPARE(step.body, body);
        QCOMPARE(step.remaining, remaining);
    }

    void sendButton_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("mayChat");
        QTest::addColumn<bool>("sends");
        QTest::addColumn<QString>("remaining");
        // The button does not look at the text: empty input is sent here, while the Enter key
        // sends nothing for it.
        QTest::newRow("an empty input sends an empty message") << "" << true << true << "";
        QTest::newRow("a leading line feed goes along") << "\nx" << true << true << "";
        QTest::newRow("without permission nothing goes and nothing is lost") << "x" << false << false << "x";
    }
    void sendButton()
    {
        QFETCH(QString, text);
        QFETCH(bool, mayChat);
        QFETCH(bool, sends);
        QFETCH(QString, remaining);
        const ChatInput::Step step = ChatInput::sendStep(text, mayChat);
        QCOMPARE(step.send, sends);
        // The body is compared only when something is sent; for a refused step the table makes no
        // claim about it.
        if (sends)
            QCOMPARE(step.body, text);
        QCOMPARE(step.remaining, remaining);
    }

    void refusedTextGoesBack_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("expected");
        QTest::newRow("into an empty input") << "" << QString::fromUtf8("سلام") << QString::fromUtf8("سلام");
        // The refused text was typed earlier, so it goes in front, with one space between: "first"
        // and "next" become "first next".
        QTest::newRow("in front of what was typed since") << "next"
                                                          << "first"
                                                          << "first next";
        // No separating space may appear when there is nothing to give back.
        QTest::newRow("an empty refused message changes nothing") << "typed"
                                                                  << ""
                                                                  << "typed";
    }
    void refusedTextGoesBack()
    {
        QFETCH(QString, input);
        QFETCH(QString, refused);
        QFETCH(QString, expected);
        QCOMPARE(ChatInput::givenBack(input, refused), expected);
    }
};

QTEST_GUILESS_MAIN(tst_ChatInput)
#include "tst_ChatInput.moc"
