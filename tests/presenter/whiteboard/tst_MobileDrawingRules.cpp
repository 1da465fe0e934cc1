/*
 * Checks the pen and tool tables as pure functions: each table-driven slot pairs a `_data`
 * function, which names columns and rows, with a test body that fetches one row and compares. The
 * rules take and return plain values, so no view, model instance or shared state is set up and the
 * rows can run in any order. Tools come from the WhiteboardModel enum but travel through the table
 * as int, the type the rules are called with here.
 */
#include "presenter/whiteboard/model/WhiteboardModel.h"
#include "presenter/whiteboard/view/MobileDrawingRules.h"

#include <QtTest>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

/// The phone's pen and tool tables: the pen-size steps with their bounds, the dialog state and
/// the tools-dialog button by tool, and the toggles' choice when switched off.
class tst_MobileDrawingRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void penSizeSteps_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("larger");
        QTest::addColumn<bool>("moves");
        QTest::addColumn<int>("after");
        // Here `moves` says whether a press may change the size at all, and `after` is the size
        // that results. A blocked press must return its input unchanged, so 2 with smaller gives
        // false and 2.
        QTest::newRow("default 2, smaller stops") << 2 << false << false << 2;
        QTest::newRow("default 2, larger") << 2 << true << true << 3;
        QTest::newRow("3, smaller reaches 2") << 3 << false << true << 2;
        QTest::newRow("14, larger reaches 15") << 14 << true << true << 15;
        QTest::newRow("15, larger stops") << 15 << true << false << 15;
        QTest::newRow("15, smaller") << 15 << false << true << 14;
        // Sizes outside the steps can arrive from elsewhere. They are not pulled into range: 0
        // stays 0 on smaller and goes to 1 on larger, a single step rather than a jump to 2.
        QTest::newRow("0 from elsewhere, smaller stops") << 0 << false << false << 0;
        QTest::newRow("0 from elsewhere, larger") << 0 << true << true << 1;
        QTest::newRow("20 from elsewhere, smaller") << 20 << false << true << 19;
        // Above the upper bound the block is one-sided: 20 cannot grow, yet the row before shows
        // it coming down by one to 19, not straight to 15.
        QTest::newRow("20 from elsewhere, larger stops") << 20 << true << false << 20;
    }
    void penSizeSteps()
    {
        QFETCH(int, size);
        QFETCH(bool, larger);
        QFETCH(bool, moves);
        QFETCH(int, after);
        // The two functions are checked on the same input because they must agree: when the move
        // is refused, the size after it equals the size before.
        QCOMPARE(MobileDrawingRules::penSizeMoves(size, larger), moves);
        QCOMPARE(MobileDrawingRules::penSizeAfter(size, larger), after);
    }

    void penSizeShown_data()
    {
        QTest::addColumn<double>("lineWidth");
        QTest::addColumn<int>("shown");
        QTest::newRow("whole") << 2.0 << 2;
        // Truncation matters here: rounding would turn 4.9 into 5 and -1.5 into -2, while the
        // expected values are 4 and -1.
        QTest::newRow("cut, not rounded") << 4.9 << 4;
        QTest::newRow("negative cut toward zero") << -1.5 << -1;
        // A width without a usable value falls back to 10, for not-a-number and infinity alike.
        QTest::newRow("not a number") << std::nan("") << 10;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 10;
        // 1e300 is finite but far beyond int, and converting it directly would be undefined
        // behaviour in C++, so the result has to saturate at the largest int.
        QTest::newRow("huge") << 1e300 << std::numeric_limits<int>::max();
    }
    void penSizeShown()
    {
        QFETCH(double, lineWidth);
        QFETCH(int, shown);
        QCOMPARE(MobileDrawingRules::penSizeOf(lineWidth), shown);
    }

    void byTool_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("penOptions");
        QTest::newRow("line") << int(WhiteboardModel::LINE) << u"lineMenubar"_s << true;
        QTest::newRow("rectangle") << int(WhiteboardModel::RECTANGLE) << u"standardMenubar"_s << true;
        QTest::newRow("ellipse") << int(WhiteboardModel::CIRCLE) << u"standardMenubar"_s << true;
        QTest::newRow("freehand") << int(WhiteboardModel::FREEHAND) << u"freehandMenubar"_s << true;
        QTest::newRow("white pen") << int(WhiteboardModel::WHITEPEN) << u"whitePenMenubar"_s << true;
        // From here on the tools have no pen options and share the blank state. The two
        // expectations go together in this table: a blank state whenever `penOptions` is false,
        // another state whenever it is true.
        QTest::newRow("text") << int(WhiteboardModel::TEXT) << u"blankMenubar"_s << false;
        QTest::newRow("select") << int(WhiteboardModel::SELECT) << u"blankMenubar"_s << false;
        QTest::newRow("pointer") << int(WhiteboardModel::POINTER) << u"blankMenubar"_s << false;
        QTest::newRow("eraser") << int(WhiteboardModel::ERASER) << u"blankMenubar"_s << false;
        QTest::newRow("move") << int(WhiteboardModel::MOVE) << u"blankMenubar"_s << false;
        QTest::newRow("no tool") << int(WhiteboardModel::NO_TOOL) << u"blankMenubar"_s << false;
    }
    void byTool()
    {
        QFETCH(int, tool);
        QFETCH(QString, state);
        QFETCH(bool, penOptions);
        QCOMPARE(MobileDrawingRules::dialogState(tool), state);
        QCOMPARE(MobileDrawingRules::hasPenOptions(tool), penOptions);
    }

    void toggleOff_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<int>("off");
        // Move is the exception: switched off it falls back to SELECT, whereas the other rows fall
        // back to NO_TOOL.
        QTest::newRow("move leaves the select tool") << int(WhiteboardModel::MOVE) << int(WhiteboardModel::SELECT);
        QTest::newRow("select leaves none") << int(WhiteboardModel::SELECT) << int(WhiteboardModel::NO_TOOL);
        QTest::newRow("pointer leaves none") << int(WhiteboardModel::POINTER) << int(WhiteboardModel::NO_TOOL);
        QTest::newRow("line leaves none") << int(WhiteboardModel::LINE) << int(WhiteboardModel::NO_TOOL);
    }
    void toggleOff()
    {
        QFETCH(int, tool);
        QFETCH(int, off);
        // Switched on, a toggle yields its own tool whatever it is; the `off` column applies to
        // the second call only.
        QCOMPARE(MobileDrawingRules::toolAfterToggle(tool, true), tool);
        QCOMPARE(MobileDrawingRules::toolAfterToggle(tool, false), off);
    }
};

QTEST_GUILESS_MAIN(tst_MobileDrawingRules)
#include "tst_MobileDrawingRules.moc"
