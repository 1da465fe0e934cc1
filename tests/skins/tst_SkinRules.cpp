/*
 * Feeds tables of inputs to SkinRules and SkinLayout and compares the results with numbers worked
 * out by hand, without creating a control or a window. Qt Test pairs each slot with the one of the
 * same name ending in _data and runs it once per row, so renaming one of a pair parts it from its
 * table. Placement is checked in two steps: first the anchors that SkinRules returns, then the
 * rectangles that SkinLayout makes for given sizes. Expected anchors and actual ones both pass
 * through describe(), so they are compared as text. No state is shared between rows.
 */
#include "skins/SkinLayout.h"
#include "skins/SkinRules.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using SkinRules::Constraint;

// Makes the type known to Qt's meta-type system, which QTest::addColumn and QFETCH use to check
// the column type. The macro specialises a template of Qt's global namespace, so it has to stay
// outside the unnamed namespace below.
Q_DECLARE_METATYPE(SkinRules::Constraints)

namespace {

const Constraint KEEP{};
Constraint set(qreal v)
{
    return Constraint::set(v);
}
const Constraint NONE = Constraint::clear();

// Gives the three kinds distinct texts, so a cleared anchor ("none") never passes for one set to
// zero ("0"). The value counts for Set alone. QString::number keeps six significant digits, so a
// smaller difference would go unnoticed.
QString describe(const Constraint &c)
{
    switch (c.kind) {
    case Constraint::Keep:
        return u"keep"_s;
    case Constraint::Clear:
        return u"none"_s;
    case Constraint::Set:
        return QString::number(c.value);
    }
    return {};
}

// Names the anchors in the order in which the tables below list their values: vertical centre,
// horizontal centre, top, bottom, left, right. A failed comparison then shows which anchor
// differs.
QString describe(const SkinRules::Constraints &c)
{
    return u"vc=%1 hc=%2 top=%3 bottom=%4 left=%5 right=%6"_s.arg(
        describe(c.verticalCenter), describe(c.horizontalCenter), describe(c.top), describe(c.bottom), describe(c.left),
        describe(c.right));
}

} // namespace

/// The skins' layout rules: the held corner radius, the check box's label placement with the
/// rectangles it gives (mirrored for right-to-left text), the text inputs' layout and the
/// buttons' view states, and the dark variants of bundled pictures.
class tst_SkinRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cornerRadius_data()
    {
        QTest::addColumn<qreal>("held");
        QTest::addColumn<QVariant>("style");
        QTest::addColumn<qreal>("heldAfter");
        QTest::addColumn<bool>("applied");
        // A value must have exactly its column's type, hence 2.0 for a qreal and an explicit
        // QVariant() for an unset style.
        QTest::newRow("unset keeps 2") << 2.0 << QVariant() << 2.0 << false;
        QTest::newRow("equal radius leaves corners") << 2.0 << QVariant(2) << 2.0 << false;
        QTest::newRow("new radius") << 2.0 << QVariant(6) << 6.0 << true;
        // Text that reads as a number counts as that number, while the word "round" further down
        // leaves the held radius alone.
        QTest::newRow("radius as text") << 2.0 << QVariant(u"4"_s) << 4.0 << true;
        QTest::newRow("back to square") << 6.0 << QVariant(0) << 0.0 << true;
        QTest::newRow("not a number") << 3.0 << QVariant(u"round"_s) << 3.0 << false;
        // A negative radius is ignored, not clamped: the result stays 2, where clamping would give
        // 0.
        QTest::newRow("negative") << 2.0 << QVariant(-1) << 2.0 << false;
    }
    void cornerRadius()
    {
        QFETCH(qreal, held);
        QFETCH(QVariant, style);
        QFETCH(qreal, heldAfter);
        QFETCH(bool, applied);
        const SkinRules::CornerRadius r = SkinRules::cornerRadius(held, style);
        // The comparison of qreals is relative, so the row ending at 0 demands exactly 0.
        QCOMPARE(r.held, heldAfter);
        QCOMPARE(r.applied, applied);
    }

    void labelPlacement_data()
    {
        QTest::addColumn<QVariant>("placement");
        QTest::addColumn<QVariant>("gap");
        QTest::addColumn<QString>("resolved");
        QTest::addColumn<SkinRules::Constraints>("label");
        QTest::addColumn<SkinRules::Constraints>("box");
        // The box is 16 wide and 12 high, so width and height are told apart.
        QTest::newRow("nothing set: right, gap 5")
            << QVariant() << QVariant() << u"right"_s
            << SkinRules::Constraints{set(2), NONE, set(3), set(3), set(21), set(0)}
            << SkinRules::Constraints{set(0), NONE, KEEP, KEEP, set(0), NONE};
        // The word is matched whatever its case and comes back in lower case. The label ends 16 +
        // 8 = 24 before the right edge, and the box moves to that edge with its left anchor
        // cleared.
        QTest::newRow("LEFT in capitals") << QVariant(u"LEFT"_s) << QVariant(8) << u"left"_s
                                          << SkinRules::Constraints{set(2), NONE, set(3), set(3), set(0), set(24)}
                                          << SkinRules::Constraints{set(0), NONE, KEEP, KEEP, NONE, set(0)};
        // The label starts at 12 + 4 = 16; using the width by mistake would give 20. The box keeps
        // its left and right anchors, as it keeps top and bottom when the label is beside it.
        QTest::newRow("bottom uses the height") << QVariant(u"bottom"_s) << QVariant(4) << u"bottom"_s
                                                << SkinRules::Constraints{NONE, set(0), set(16), set(0), set(0), set(0)}
                                                << SkinRules::Constraints{NONE, set(0), set(0), NONE, KEEP, KEEP};
        // A gap given as text is converted: 12 + 2 = 14 from the bottom.
        QTest::newRow("top") << QVariant(u"Top"_s) << QVariant(u"2"_s) << u"top"_s
                             << SkinRules::Constraints{NONE, set(0), set(0), set(14), set(0), set(0)}
                             << SkinRules::Constraints{NONE, set(0), NONE, set(0), KEEP, KEEP};
        // A gap of 0 is a real value and does not fall back to 5, so the label starts at 16 + 0.
        QTest::newRow("unknown word is right") << QVariant(u"centre"_s) << QVariant(0) << u"right"_s
                                               << SkinRules::Constraints{set(2), NONE, set(3), set(3), set(16), set(0)}
                                               << SkinRules::Constraints{set(0), NONE, KEEP, KEEP, set(0), NONE};
        QTest::newRow("gap not a number is 5") << QVariant(u"right"_s) << QVariant(u"wide"_s) << u"right"_s
                                               << SkinRules::Constraints{set(2), NONE, set(3), set(3), set(21), set(0)}
                                               << SkinRules::Constraints{set(0), NONE, KEEP, KEEP, set(0), NONE};
    }
    void labelPlacement()
    {
        QFETCH(QVariant, placement);
        QFETCH(QVariant, gap);
        QFETCH(QString, resolved);
        QFETCH(SkinRules::Constraints, label);
        QFETCH(SkinRules::Constraints, box);
        const auto p = SkinRules::checkBoxPlacement(placement, gap, QSizeF(16, 12));
        QCOMPARE(p.placement, resolved);
        QCOMPARE(describe(p.label), describe(label));
        QCOMPARE(describe(p.box), describe(box));
    }

    /// The rectangles a check box of 120 by 24 gives its 16 by 16 box and its 60 by 14 label.
    void checkBoxRectangles_data()
    {
        QTest::addColumn<QVariant>("placement");
        QTest::addColumn<bool>("mirrored");
        QTest::addColumn<QRectF>("box");
        QTest::addColumn<QRectF>("label");
        // The label spans from the gap to the end, 3 from the top and bottom, 2 below the centre.
        QTest::newRow("right") << QVariant() << false << QRectF(0, 4, 16, 16) << QRectF(21, 5, 99, 18);
        // Mirroring reflects each rectangle in the width of 120: the box goes to 120 - 16 = 104
        // and the label to 120 - 21 - 99 = 0. The result equals the unmirrored "left" row.
        QTest::newRow("right, right to left") << QVariant() << true << QRectF(104, 4, 16, 16) << QRectF(0, 5, 99, 18);
        QTest::newRow("left") << QVariant(u"left"_s) << false << QRectF(104, 4, 16, 16) << QRectF(0, 5, 99, 18);
    }
    void checkBoxRectangles()
    {
        QFETCH(QVariant, placement);
        QFETCH(bool, mirrored);
        QFETCH(QRectF, box);
        QFETCH(QRectF, label);
        SkinLayout layout;
        // The empty gap selects the default of 5, so the label starts at 16 + 5 = 21.
        QCOMPARE(layout.checkBoxBox(placement, {}, QSizeF(120, 24), QSizeF(16, 16), mirrored), box);
        // Opposite anchors override the label's own 60 by 14: the width is 120 - 21 = 99 and the
        // height 24 - 3 - 3 = 18. Centring gives y = 3, and the offset of 2 makes it 5.
        QCOMPARE(layout.checkBoxLabel(placement, {}, QSizeF(120, 24), QSizeF(16, 16), QSizeF(60, 14), mirrored), label);
    }

    void textInputLayout_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<qreal>("promptHeight");
        QTest::addColumn<QRectF>("text");
        QTest::addColumn<QRectF>("prompt");
        // Paddings: left 6, right 4, top 3, bottom 5.
        QTest::newRow("taller than its text: text at the top edge, prompt centred")
            << QSizeF(100, 40) << 14.0 << QRectF(6, 0, 90, 32) << QRectF(6, 12, 90, 14);
        // The padded height is 30 - 3 - 5 = 22, and (22 - 15) / 2 = 3.5 becomes 4; the top padding
        // makes it 7.
        QTest::newRow("half a pixel rounds up")
            << QSizeF(100, 30) << 15.0 << QRectF(6, 0, 90, 22) << QRectF(6, 7, 90, 15);
        // A prompt taller than the padded area gives (12 - 17) / 2 = -2.5, which becomes -2 and,
        // with the padding, 1. Rounding halves away from zero would give 0.
        QTest::newRow("negative half rounds up")
            << QSizeF(100, 20) << 17.0 << QRectF(6, 0, 90, 12) << QRectF(6, 1, 90, 17);
        // Negative sizes become 0 before the prompt is centred: (0 - 10) / 2 + 3 = -2. Centring in
        // the raw height of -2 would give -3.
        QTest::newRow("smaller than its paddings")
            << QSizeF(8, 6) << 10.0 << QRectF(6, 0, 0, 0) << QRectF(6, -2, 0, 10);
    }
    void textInputLayout()
    {
        QFETCH(QSizeF, size);
        QFETCH(qreal, promptHeight);
        QFETCH(QRectF, text);
        QFETCH(QRectF, prompt);
        const auto l = SkinRules::textInputLayout(size, {6, 4, 3, 5}, promptHeight);
        QCOMPARE(l.text, text);
        QCOMPARE(l.prompt, prompt);
    }

    void buttonState_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<bool>("hovered");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("state");
        QTest::newRow("up") << true << false << false << false << u"up"_s;
        QTest::newRow("over") << true << false << true << false << u"over"_s;
        QTest::newRow("pressed wins over hovered") << true << true << true << false << u"down"_s;
        QTest::newRow("disabled wins over pressed") << false << true << true << false << u"disabled"_s;
        QTest::newRow("selected") << true << false << false << true << u"upAndSelected"_s;
        // Selection adds a suffix to the state and does not compete with it.
        QTest::newRow("disabled and selected") << false << false << false << true << u"disabledAndSelected"_s;
    }
    void buttonState()
    {
        QFETCH(bool, enabled);
        QFETCH(bool, pressed);
        QFETCH(bool, hovered);
        QFETCH(bool, selected);
        QFETCH(QString, state);
        QCOMPARE(SkinRules::buttonState(enabled, pressed, hovered, selected), state);
    }

    void darkVariants_data()
    {
        QTest::addColumn<QUrl>("source");
        QTest::addColumn<QUrl>("dark");
        QTest::newRow("bundled theme picture") << QUrl(u"qrc:/qt/qml/Ozo/Skins/icons/checkmark.svg"_s)
                                               << QUrl(u"qrc:/qt/qml/Ozo/Skins/icons/dark/checkmark.svg"_s);
        // A path without a dark counterpart comes back unchanged, so a caller can use the result
        // directly.
        QTest::newRow("no dark variant") << QUrl(u"qrc:/qt/qml/Ozo/Skins/qml/Button.qml"_s)
                                         << QUrl(u"qrc:/qt/qml/Ozo/Skins/qml/Button.qml"_s);
        QTest::newRow("not a resource") << QUrl(u"file:///tmp/x.svg"_s) << QUrl(u"file:///tmp/x.svg"_s);
        QTest::newRow("empty") << QUrl() << QUrl();
    }
    void darkVariants()
    {
        QFETCH(QUrl, source);
        QFETCH(QUrl, dark);
        SkinLayout layout;
        QCOMPARE(layout.onDark(source), dark);
        // Asking the same layout again must give the same answer, whatever it keeps from the first
        // call.
        QCOMPARE(layout.onDark(source), dark);
    }
};

// Runs with a QCoreApplication, so the tests need no display; a test that needs windows or fonts
// cannot go here.
QTEST_GUILESS_MAIN(tst_SkinRules)
#include "tst_SkinRules.moc"
