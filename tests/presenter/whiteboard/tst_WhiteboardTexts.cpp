/*
 * Compares every listed whiteboard text with its expected Persian and English wording, and checks
 * which picture each icon getter picks for the reading direction. Texts are read by property name
 * through the meta-object system, one data row per key, from newly built language objects. The
 * icon check instead depends on the session language held by the GlobalModel singleton, so that
 * model is dropped after each run.
 */
#include "core/lang/IGlobalLanguage.h"
#include "core/model/GlobalModel.h"
#include "presenter/whiteboard/assets/WhiteboardMobileAssets.h"
#include "presenter/whiteboard/lang/IWhiteboardLanguage.h"

#include <QtTest>

using namespace Qt::StringLiterals;

/// The whiteboard's texts, code-point exact with their swapped meanings, and the back and next
/// pictures exchanged under a right-to-left session.
class tst_WhiteboardTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this after every test function and every data row, so a language set on the
    // shared model cannot reach the next one.
    void cleanup() { GlobalModel::releaseInstance(); }

    void texts_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QString>("persian");
        QTest::addColumn<QString>("english");
        QTest::newRow("FIT_PAGE fits the width") << "FIT_PAGE"_ba << u"انطباق عرض"_s << u"Fit Width"_s;
        QTest::newRow("FIT_WIDTH fits the page") << "FIT_WIDTH"_ba << u"انطباق کل"_s << u"Fit Page"_s;
        QTest::newRow("ERASER removes") << "ERASER"_ba << u"حذف"_s << u"Remove"_s;
        QTest::newRow("WHITEPEN is the eraser") << "WHITEPEN"_ba << u"پاک کن"_s << u"Eraser"_s;
        // The Arabic yeh is written as an escape because on screen it is easily mistaken for the
        // Persian one.
        QTest::newRow("RECTANGLE with Arabic yeh") << "RECTANGLE"_ba << u"مستط\u064Aل"_s << u"Rectangle"_s;
        QTest::newRow("CIRCLE with Arabic yeh") << "CIRCLE"_ba << u"ب\u064Aض\u064A"_s << u"Ellipse"_s;
        QTest::newRow("FREEHAND with Persian yeh") << "FREEHAND"_ba << u"دست نوشته"_s << u"Freehand"_s;
        QTest::newRow("border colour with a ZWNJ")
            << "SHAPE_BORDER_COLOR"_ba << u"رنگ محیط:"_s << u"\u200CBorder Color:"_s;
        QTest::newRow("HANDSHAPE_COLOR reads as LINE_COLOR")
            << "HANDSHAPE_COLOR"_ba << u"رنگ قلم:"_s << u"Line Color:"_s;
        QTest::newRow("NEXT_STEP empty in English") << "NEXT_STEP"_ba << u"افکت بعد"_s << u""_s;
        QTest::newRow("ROTATE_COUNTER_CLOCKWISE") << "ROTATE_COUNTER_CLOCKWISE"_ba << u"چرخش پادساعتگرد"_s << u""_s;
    }
    void texts()
    {
        QFETCH(QByteArray, key);
        PersianWhiteboard fa;
        EnglishWhiteboard en;
        QTEST(fa.property(key.constData()).toString(), "persian");
        QTEST(en.property(key.constData()).toString(), "english");
        // A key without a property gives an invalid QVariant, whose toString() is null, and a null
        // QString compares equal to an empty one. Without this check a missing English property
        // would pass in the rows that expect empty text.
        QVERIFY(!en.property(key.constData()).toString().isNull());
        // Arabic yeh may appear under these two keys only; a new row whose text needs it must be
        // added here.
        QVERIFY(!fa.property(key.constData()).toString().contains(u'\u064A') || key == "RECTANGLE" || key == "CIRCLE");
    }

    void stampImageHasNoText()
    {
        QVERIFY(PersianWhiteboard().STAMPIMAGE().isNull());
        QVERIFY(EnglishWhiteboard().STAMPIMAGE().isNull());
        QVERIFY(EnglishWhiteboard().NEXT_STEP().isEmpty() && !EnglishWhiteboard().NEXT_STEP().isNull());
        QCOMPARE(PersianWhiteboard().DIRECTION(), u"rtl"_s);
    }

    void backAndNextSwapUnderRightToLeft()
    {
        WhiteboardMobileAssets assets;
        // The Persian session-wide table runs right to left.
        QVERIFY(assets.BACK_ICON().toString().endsWith(u"/next.svg"_s));
        QVERIFY(assets.NEXT_ICON().toString().endsWith(u"/back.svg"_s));
        QVERIFY(assets.BACK_STEP_ICON().toString().endsWith(u"/next_step.svg"_s));
        QVERIFY(assets.NEXT_STEP_ICON().toString().endsWith(u"/back_step.svg"_s));
        // A picture outside the back and next pairs keeps its own name under right-to-left.
        QVERIFY(assets.LINE_ICON().toString().endsWith(u"/line.svg"_s));
        // Read anew: a left-to-right table gives each its own picture.
        EnglishGlobal english;
        GlobalModel::getInstance()->setLang(&english);
        QVERIFY(assets.BACK_ICON().toString().endsWith(u"/back.svg"_s));
        QVERIFY(assets.NEXT_STEP_ICON().toString().endsWith(u"/next_step.svg"_s));
        // The model holds a pointer to a local object, so it is cleared before that object goes
        // out of scope; cleanup() releases the model only later.
        GlobalModel::getInstance()->setLang(nullptr);
    }
};

QTEST_GUILESS_MAIN(tst_WhiteboardTexts)
#include "tst_WhiteboardTexts.moc"
