/*
 * Checks the pure calculation that takes a pop-up's home position, its height and the keyboard's
 * top edge and returns where the pop-up goes. Every row of place_data() is one Input with its
 * expected Target, and place() runs the function once per row. The rows follow one order of steps:
 * move up as far as the top margin allows, then take what is still covered off the height.
 * Switches, margins, density and minimum height each change one part of that.
 */
#include "shell/mobile/SoftKeyboardPlacement.h"

#include <QtTest>

using SoftKeyboardPlacement::Input;
using SoftKeyboardPlacement::Target;

// QTest keeps table values in QVariants, so both structs need a metatype before addColumn() and
// QFETCH can use them. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Input)
Q_DECLARE_METATYPE(Target)

namespace {
// Fills in only the three measures; the rest keeps the defaults of Input, and a row changes just
// what it is about. The position and height are multiplied by the density, while keyboardTop is
// already in stage pixels.
Input at(qreal y, qreal height, qreal keyboardTop)
{
    Input in;
    in.homeY = y;
    in.homeHeight = height;
    in.keyboardTop = keyboardTop;
    return in;
}
} // namespace

/// Where a phone pop-up goes to clear an open soft keyboard.
class tst_SoftKeyboardPlacement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void place_data()
    {
        QTest::addColumn<Input>("in");
        QTest::addColumn<Target>("target");

        // The bottom is at 300 + 400 = 700, 200 below the keyboard's top, so y goes from 300 to
        // 100 and the height stays.
        QTest::newRow("moving up is enough") << at(300, 400, 500) << Target{100, 400};
        // The overlap is 400 but only 300 can be gained by moving; the other 100 comes off the
        // height.
        QTest::newRow("stops at the top, then grows shorter") << at(300, 400, 300) << Target{0, 300};
        // 100 + 400 = 500 only touches the edge, which is no overlap.
        QTest::newRow("bottom on the keyboard's top stays") << at(100, 400, 500) << Target{100, 400};
        QTest::newRow("clear of the keyboard stays") << at(0, 200, 500) << Target{0, 200};
        {
            Input in = at(300, 400, 500);
            in.move = false;
            // The whole overlap of 200 comes off the height: 400 - 200 = 200.
            QTest::newRow("may not move: shorter only") << in << Target{300, 200};
        }
        {
            Input in = at(300, 400, 300);
            in.resize = false;
            // Moving gains 300 of the 400, and the last 100 stays behind the keyboard.
            QTest::newRow("may not resize: up to the top and no further") << in << Target{0, 400};
        }
        {
            Input in = at(300, 400, 500);
            in.move = false;
            in.resize = false;
            QTest::newRow("neither: stays home") << in << Target{300, 400};
        }
        {
            Input in = at(150, 200, 500);
            in.scale = 2;
            // Y 300 and H 400 end at 700, 200 too low; the new Y of 100 stage pixels is 50 after
            // dividing by 2.
            QTest::newRow("density 2: stage pixels halved, floored") << in << Target{50, 200};
        }
        {
            Input in = at(151, 201, 501);
            in.scale = 2;
            // Y 302, H 402, overlap 203: new Y 99 stage pixels, floor(49.5) = 49.
            QTest::newRow("density 2: floor of odd stage pixels") << in << Target{49, 201};
        }
        {
            Input in = at(300, 400, 300);
            in.marginTop = 20;
            in.marginBottom = 10;
            // Up to 20; overlap 120, minus the bottom gap of 10.
            QTest::newRow("margins kept at the top and above the keyboard") << in << Target{20, 270};
        }
        {
            Input in = at(300, 400, 300);
            in.marginTop = 20;
            in.marginBottom = 10;
            in.scale = 2;
            // Y 600, H 800, keyboard 300: up to 40, overlap 540, H 800 - 540 - 20 = 240.
            QTest::newRow("margins scale with the density") << in << Target{20, 120};
        }
        {
            Input in = at(300, 400, 100);
            in.minHeight = 150;
            // At the top, 300 of 400 is still covered, which would leave 100. The minimum of 150
            // wins, even though 50 then stays covered.
            QTest::newRow("never shorter than the minimum") << in << Target{0, 150};
        }
        {
            Input in = at(300, 400, 100);
            in.scale = 0;
            // Gives the same result as density 1: up to 0, then 400 - 300 = 100. The division by
            // the density never meets a zero.
            QTest::newRow("no density counts as 1") << in << Target{0, 100};
        }
    }
    void place()
    {
        QFETCH(Input, in);
        QFETCH(Target, target);
        const Target got = SoftKeyboardPlacement::place(in);
        // The fields are compared one by one, so a failure tells whether the position or the
        // height is wrong.
        QCOMPARE(got.y, target.y);
        QCOMPARE(got.height, target.height);
    }
};

QTEST_GUILESS_MAIN(tst_SoftKeyboardPlacement)
#include "tst_SoftKeyboardPlacement.moc"
