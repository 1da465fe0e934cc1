/*
 * Checks how RichTextDocument turns edits of a QTextDocument into TextFlow markup and when it
 * raises its change signal. Most tests load markup, select or edit text, then compare the
 * resulting markup and the number of signals, since both a wrong format and a superfluous signal
 * count as errors. All tests share one text document and one wrapper, which init resets before
 * each run. The last three tests need no document: they check static helpers for size labels,
 * screen scaling and the platform.
 */
#include "core/platform/RuntimeInfo.h"
#include "widget/model/RichTextDocument.h"
#include "widget/model/RichTextMarkup.h"

#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

namespace {

// Builds the exact envelope that markup() is expected to return, namespace included, because
// results are compared as whole strings.
QString flow(const QString &body)
{
    return QStringLiteral("<TextFlow version=\"3.0.0\" whiteSpaceCollapse=\"preserve\" "
                          "xmlns=\"http://ns.adobe.com/textLayout/2008\">") +
           body + QStringLiteral("</TextFlow>");
}

} // namespace

class tst_RichTextDocument : public QObject
{
    Q_OBJECT

    QTextDocument m_text;
    // Declared after the text document, so it is destroyed first and does not outlive the document
    // it is attached to.
    RichTextDocument m_doc;

private Q_SLOTS:
    // Runs before each test function and each data row. Setting editable again matters because one
    // test leaves the document read-only.
    void init()
    {
        m_doc.setDocument(&m_text);
        m_doc.setEditable(true);
        m_text.clear();
        m_text.documentLayout(); // a text area's document has one; changes are reported through it
    }

    void togglesFollowTheWholeSelection_data()
    {
        QTest::addColumn<QString>("markup");
        QTest::addColumn<QString>("toggle");
        QTest::addColumn<QString>("expected");
        const QString boldAll = flow(QStringLiteral("<p><span fontWeight=\"bold\">abcd</span></p>"));
        const QString boldPart = flow(QStringLiteral("<p><span fontWeight=\"bold\">ab</span><span>cd</span></p>"));
        // A format is taken away only when the whole selection has it, and it is then written out
        // as normal, not left off.
        QTest::newRow("bold throughout becomes normal")
            << boldAll << "bold" << flow(QStringLiteral("<p><span fontWeight=\"normal\">abcd</span></p>"));
        QTest::newRow("partly bold becomes bold")
            << boldPart << "bold" << flow(QStringLiteral("<p><span fontWeight=\"bold\">abcd</span></p>"));
        QTest::newRow("italic throughout becomes normal")
            << flow(QStringLiteral("<p><span fontStyle=\"italic\">abcd</span></p>")) << "italic"
            << flow(QStringLiteral("<p><span fontStyle=\"normal\">abcd</span></p>"));
        QTest::newRow("plain becomes italic") << flow(QStringLiteral("<p><span>abcd</span></p>")) << "italic"
                                              << flow(QStringLiteral("<p><span fontStyle=\"italic\">abcd</span></p>"));
        QTest::newRow("underlined throughout loses it")
            << flow(QStringLiteral("<p><span textDecoration=\"underline\">abcd</span></p>")) << "underline"
            << flow(QStringLiteral("<p><span textDecoration=\"none\">abcd</span></p>"));
        // Here the second half carries the format, while in the partly bold row it is the first
        // half. Neither end of the selection may decide alone, and the two spans must merge into
        // one once their formats agree.
        QTest::newRow("partly underlined becomes underlined")
            << flow(QStringLiteral("<p><span>ab</span><span textDecoration=\"underline\">cd</span></p>")) << "underline"
            << flow(QStringLiteral("<p><span textDecoration=\"underline\">abcd</span></p>"));
    }
    void togglesFollowTheWholeSelection()
    {
        QFETCH(QString, markup);
        QFETCH(QString, toggle);
        QFETCH(QString, expected);
        QVERIFY(m_doc.setMarkup(markup));
        m_doc.setSelection(4, 0); // anchor after the text, active end before it
        // The spy starts after the markup and the selection are set, so it counts only what the
        // toggle raises.
        QSignalSpy change(&m_doc, &RichTextDocument::change);
        if (toggle == QLatin1String("bold"))
            m_doc.toggleBold();
        else if (toggle == QLatin1String("italic"))
            m_doc.toggleItalic();
        else
            m_doc.toggleUnderline();
        QCOMPARE(m_doc.markup(), expected);
        // One signal is expected even where the selection covers two spans.
        QCOMPARE(change.count(), 1);
    }

    void formatChangesRaiseOneChangeEachAndNoneWhenReadOnly()
    {
        QVERIFY(m_doc.setMarkup(flow(QStringLiteral("<p><span>abc</span></p>"))));
        m_doc.setSelection(0, 3);
        QSignalSpy change(&m_doc, &RichTextDocument::change);
        m_doc.setLineThrough(true);
        m_doc.setFontSize(18);
        m_doc.setFontFamily(QStringLiteral("DejaVu Sans"));
        m_doc.setColor(QColor(0xC6, 0x28, 0x28));
        m_doc.setAlignment(QStringLiteral("center"));
        m_doc.setDirection(QStringLiteral("rtl"));
        // Six setters were called, each with a value that differs from the current one, so six
        // signals are due.
        QCOMPARE(change.count(), 6);
        // Direction and alignment belong to the paragraph, the rest to the span. The comparison
        // also fixes the order of the attributes and the upper-case colour.
        QCOMPARE(
            m_doc.markup(),
            flow(QStringLiteral("<p direction=\"rtl\" textAlign=\"center\"><span color=\"#C62828\" "
                                "fontFamily=\"DejaVu Sans\" fontSize=\"18\" lineThrough=\"true\">abc</span></p>")));
        // No item chosen in a button bar: nothing happens.
        m_doc.setAlignment(QString());
        m_doc.setDirection(QString());
        QCOMPARE(change.count(), 6);

        // The markup is compared as well as the count, since a change made without a signal would
        // not show in the count.
        const QString before = m_doc.markup();
        m_doc.setEditable(false);
        m_doc.toggleBold();
        m_doc.setLineThrough(false);
        m_doc.setAlignment(QStringLiteral("left"));
        m_doc.applyPlainText(QStringLiteral("xyz"));
        QCOMPARE(change.count(), 6);
        QCOMPARE(m_doc.markup(), before);
    }

    void typingRaisesChangeButSettingMarkupDoesNot()
    {
        QSignalSpy change(&m_doc, &RichTextDocument::change);
        const QString markup = flow(QStringLiteral("<p><span fontWeight=\"bold\">ab</span></p>"));
        QVERIFY(m_doc.setMarkup(markup));
        // Loading markup is not an edit by the user, so no signal is raised although the content
        // is new.
        QCOMPARE(change.count(), 0);
        // The same markup again (the echo of one's own write) leaves the document and caret alone.
        QTextCursor caret(&m_text);
        // The caret stands between the two letters. Rebuilding the document would move it, so its
        // position shows whether the text was left alone.
        caret.setPosition(1);
        QVERIFY(!m_doc.setMarkup(markup));
        QCOMPARE(caret.position(), 1);

        // Edits through a cursor on the text document, past the wrapper, as typing in a text area
        // does. The insertion and the deletion count as one change each.
        caret.insertText(QStringLiteral("x"));
        QCOMPARE(change.count(), 1);
        caret.deletePreviousChar();
        QCOMPARE(change.count(), 2);
    }

    void phonePopUpAppliesOnlyARealTextChange()
    {
        QSignalSpy change(&m_doc, &RichTextDocument::change);
        // An empty note takes one span of size 16, with the special characters kept as text.
        m_doc.applyPlainText(QStringLiteral("a<b&"));
        QCOMPARE(m_doc.markup(), flow(QStringLiteral("<p><span fontSize=\"16\">a&lt;b&amp;</span></p>")));
        QCOMPARE(m_doc.plainText(), QStringLiteral("a<b&"));
        QCOMPARE(change.count(), 1);

        // The formatting of the text around a change survives it.
        QVERIFY(
            m_doc.setMarkup(flow(QStringLiteral("<p><span fontWeight=\"bold\">salam</span><span> donya</span></p>"))));
        // Only the o at index 7 differs, which lies in the second span, so the bold word before it
        // must stay untouched.
        m_doc.applyPlainText(QStringLiteral("salam dunya"));
        QCOMPARE(m_doc.markup(),
                 flow(QStringLiteral("<p><span fontWeight=\"bold\">salam</span><span> dunya</span></p>")));
        QCOMPARE(change.count(), 2);
        // The new character falls exactly on the border between the bold and the plain span; it
        // takes the format of the text before it.
        m_doc.applyPlainText(QStringLiteral("salam! dunya"));
        QCOMPARE(m_doc.markup(),
                 flow(QStringLiteral("<p><span fontWeight=\"bold\">salam!</span><span> dunya</span></p>")));
        QCOMPARE(change.count(), 3);
        // Opening the pop-up and closing it unchanged changes nothing.
        m_doc.applyPlainText(m_doc.plainText());
        QCOMPARE(change.count(), 3);
    }

    void sizeLabelsInPersianDigits_data()
    {
        QTest::addColumn<double>("size");
        QTest::addColumn<QString>("label");
        QTest::newRow("12") << 12.0 << QString::fromUtf8("۱۲");
        QTest::newRow("8") << 8.0 << QString::fromUtf8("۸");
        // Guards against a locale's thousands separator, which would appear from 1000 upwards.
        QTest::newRow("1000 has no grouping") << 1000.0 << QString::fromUtf8("۱۰۰۰");
    }
    void sizeLabelsInPersianDigits()
    {
        QFETCH(double, size);
        QFETCH(QString, label);
        QCOMPARE(RichTextDocument::fontSizeLabel(size), label);
    }

    // The expected value is pixels * 240 / dpi: 1080 at 480 dpi gives 540, and 800 at 160 dpi
    // gives 1200. A dpi of 0 returns the pixels unchanged, with no division.
    void screenSizeIn240DpiUnits_data()
    {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<int>("expected");
        QTest::newRow("240 dpi") << 1080 << 240.0 << 1080;
        QTest::newRow("480 dpi") << 1080 << 480.0 << 540;
        QTest::newRow("160 dpi") << 800 << 160.0 << 1200;
        QTest::newRow("unknown dpi") << 800 << 0.0 << 800;
    }
    void screenSizeIn240DpiUnits()
    {
        QFETCH(int, pixels);
        QFETCH(double, dpi);
        QFETCH(int, expected);
        QCOMPARE(RichTextDocument::scaledTo240Dpi(pixels, dpi), expected);
    }

    // The start of the version text tells the platforms apart; iOS counts as not mobile here, as
    // does an empty text.
    void onlyAndroidTakesThePopUp_data()
    {
        QTest::addColumn<QString>("runtime");
        QTest::addColumn<bool>("mobile");
        QTest::newRow("android") << "AND 13" << true;
        QTest::newRow("ios") << "IOS 17.2" << false;
        QTest::newRow("linux") << "" << false;
    }
    void onlyAndroidTakesThePopUp()
    {
        QFETCH(QString, runtime);
        QFETCH(bool, mobile);
        // The text is set anew for each row, so isMobile has to read it at the time of the call
        // and not keep an earlier answer.
        RuntimeInfo::setVersionText(runtime);
        QCOMPARE(RichTextDocument::isMobile(), mobile);
        RuntimeInfo::setVersionText(QString());
    }
};

// Supplies main() with an application object, which the fonts and layout of the text document rely
// on. The moc file is included because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(tst_RichTextDocument)
#include "tst_RichTextDocument.moc"
