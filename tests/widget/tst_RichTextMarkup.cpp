/*
 * Checks how RichTextMarkup carries TextFlow markup into a QTextDocument and back. Import and
 * export are tested as a round trip, sanitize as the normaliser that brings foreign or unwanted
 * input to one canonical string, and phoneTemplate and escapeText as writers. Qt Test runs a slot
 * that has a matching _data function once per row and fetches the columns by name. Results are
 * mostly compared as whole strings, so attribute order and letter case count as much as content.
 */
#include "widget/model/RichTextMarkup.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// Must match the exporter's root element character for character, as nearly every expected string
// starts with it.
const QString kRoot = QStringLiteral(
    "<TextFlow version=\"3.0.0\" whiteSpaceCollapse=\"preserve\" xmlns=\"http://ns.adobe.com/textLayout/2008\">");
const QString kEnd = QStringLiteral("</TextFlow>");

// The body goes in unescaped, so rows write their own entities, such as &lt; for a literal
// less-than sign.
QString flow(const QString &body)
{
    return kRoot + body + kEnd;
}

} // namespace

class tst_RichTextMarkup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row must already be canonical: attributes in alphabetical order, colours in upper-case
    // hex and no neighbouring spans of equal format. Otherwise the export would differ from the
    // input even with nothing lost.
    void canonicalMarkupRoundTripsUnchanged_data()
    {
        QTest::addColumn<QString>("markup");
        // A paragraph without text is written with no span in it. Refused input ends up as this
        // same form in the later tests.
        QTest::newRow("empty note") << flow(QStringLiteral("<p></p>"));
        QTest::newRow("plain span") << flow(QStringLiteral("<p><span>salam</span></p>"));
        QTest::newRow("persian rtl right") << flow(QString::fromUtf8(
            "<p direction=\"rtl\" textAlign=\"right\"><span fontSize=\"16\">سلام ۱۲۳ hello</span></p>"));
        QTest::newRow("every span attribute") << flow(
            QStringLiteral("<p direction=\"ltr\" textAlign=\"justify\"><span color=\"#C62828\" "
                           "fontFamily=\"DejaVu Sans\" fontSize=\"11\" fontStyle=\"italic\" "
                           "fontWeight=\"bold\" lineThrough=\"true\" textDecoration=\"underline\">x</span></p>"));
        QTest::newRow("two paragraphs, two spans")
            << flow(QStringLiteral("<p textAlign=\"center\"><span fontWeight=\"bold\">a</span><span>b</span></p>"
                                   "<p textAlign=\"left\"><span>c</span></p>"));
        // This family travels with a fontLookup attribute, whereas DejaVu Sans in the row above is
        // written without one.
        QTest::newRow("embedded typeface with its lookup") << flow(QStringLiteral(
            "<p><span fontFamily=\"BBCNassim\" fontLookup=\"embeddedCFF\" fontSize=\"16\">x</span></p>"));
        QTest::newRow("escaped text") << flow(QStringLiteral("<p><span>a &lt;b&gt; &amp; c</span></p>"));
        // A br element stays a break inside its paragraph. It must not come back as two p
        // elements, which is what a raw line feed produces.
        QTest::newRow("line break") << flow(QStringLiteral("<p><span>one<br/>two</span></p>"));
    }
    void canonicalMarkupRoundTripsUnchanged()
    {
        QFETCH(QString, markup);
        QTextDocument document;
        QVERIFY(RichTextMarkup::importMarkup(markup, &document));
        QCOMPARE(RichTextMarkup::exportMarkup(&document), markup);
    }

    // The canonical column holds what one pass must give. The test then feeds that result through
    // again, so every expected value must also be a fixed point of sanitize.
    void foreignMarkupBecomesCanonicalOnce_data()
    {
        QTest::addColumn<QString>("markup");
        QTest::addColumn<QString>("canonical");
        // With neither a root nor a paragraph in the input, both are supplied around the span.
        QTest::newRow("bare span of the phone pop-up")
            << QStringLiteral("<span fontSize=\"16\">a &lt; b</span>")
            << flow(QStringLiteral("<p><span fontSize=\"16\">a &lt; b</span></p>"));
        // The indentation between elements must not turn into text, although line feeds inside a
        // span do count. The foreign namespace is replaced by the canonical one and 00ff00 becomes
        // 00FF00.
        QTest::newRow("namespaced root with indentation")
            << QStringLiteral("<TextFlow xmlns=\"urn:x\" version=\"3.0.0\">\n  <p direction=\"rtl\">\n    "
                              "<span color=\"#00ff00\">x</span>\n  </p>\n</TextFlow>")
            << flow(QStringLiteral("<p direction=\"rtl\"><span color=\"#00FF00\">x</span></p>"));
        // The size set on the root and the weight set on the paragraph both end up on the span,
        // since canonical markup carries character formats only there.
        QTest::newRow("character formats inherited from the paragraph")
            << QStringLiteral("<TextFlow fontSize=\"20\"><p fontWeight=\"bold\"><span>x</span></p></TextFlow>")
            << flow(QStringLiteral("<p><span fontSize=\"20\" fontWeight=\"bold\">x</span></p>"));
        QTest::newRow("neighbouring spans of one format merge")
            << flow(QStringLiteral("<p><span fontSize=\"12\">a</span><span fontSize=\"12\">b</span></p>"))
            << flow(QStringLiteral("<p><span fontSize=\"12\">ab</span></p>"));
        QTest::newRow("embedded typeface gets its lookup")
            << QStringLiteral("<span fontFamily=\"BBCNassim\">x</span>")
            << flow(QStringLiteral("<p><span fontFamily=\"BBCNassim\" fontLookup=\"embeddedCFF\">x</span></p>"));
        // A half rounds up: 10.5 gives 11.
        QTest::newRow("fractional pixel size to the nearest pixel")
            << QStringLiteral("<span fontSize=\"10.5\">x</span>")
            << flow(QStringLiteral("<p><span fontSize=\"11\">x</span></p>"));
        // Of the template's many attributes ten survive: two on the paragraph and eight on the
        // span. Explicit defaults such as fontStyle normal are kept, not dropped as redundant.
        QTest::newRow("default attributes of a full writer")
            << RichTextMarkup::phoneTemplate(QStringLiteral("x"))
            << flow(QStringLiteral(
                   "<p direction=\"rtl\" textAlign=\"start\"><span color=\"#000000\" fontFamily=\"BBCNassim\" "
                   "fontLookup=\"embeddedCFF\" fontSize=\"16\" fontStyle=\"normal\" fontWeight=\"normal\" "
                   "lineThrough=\"false\" textDecoration=\"none\">x</span></p>"));
        QTest::newRow("line feeds in text are paragraphs")
            << QStringLiteral("<span>one\ntwo</span>")
            << flow(QStringLiteral("<p><span>one</span></p><p><span>two</span></p>"));
    }
    void foreignMarkupBecomesCanonicalOnce()
    {
        QFETCH(QString, markup);
        QFETCH(QString, canonical);
        const QString once = RichTextMarkup::sanitize(markup);
        QCOMPARE(once, canonical);
        QCOMPARE(RichTextMarkup::sanitize(once), once);
    }

    // Unwanted input is handled at different depths: an attribute alone is dropped, an element is
    // dropped with or without its content, or the whole markup is refused and the empty note
    // remains.
    void hostileMarkupIsReducedToTheWhitelist_data()
    {
        QTest::addColumn<QString>("markup");
        QTest::addColumn<QString>("expected");
        // Once the image is gone the two spans are neighbours of equal format, so they merge into
        // one.
        QTest::newRow("image") << flow(QStringLiteral("<p><span>a</span><img source=\"http://evil.example/x.png\"/>"
                                                      "<span>b</span></p>"))
                               << flow(QStringLiteral("<p><span>ab</span></p>"));
        // The unknown link element is passed through to its children, unlike the script in the
        // next row, whose text goes with it.
        QTest::newRow("link keeps its text only")
            << flow(QStringLiteral("<p><a href=\"http://evil.example/\" target=\"_blank\"><span>click</span></a></p>"))
            << flow(QStringLiteral("<p><span>click</span></p>"));
        QTest::newRow("script with its content")
            << flow(QStringLiteral("<p><span>a</span><script>alert(1)</script></p>"))
            << flow(QStringLiteral("<p><span>a</span></p>"));
        QTest::newRow("html is not the markup")
            << QStringLiteral("<html><body><img src=\"file:///etc/passwd\"/>x</body></html>")
            << flow(QStringLiteral("<p></p>"));
        // The paragraph and span stay and only their attributes go. 1e9 is dropped even though it
        // can be read as a number.
        QTest::newRow("unknown attributes and bad values")
            << flow(QStringLiteral("<p direction=\"up\" textAlign=\"middle\" onclick=\"x()\"><span color=\"red\" "
                                   "fontFamily=\"url(http://x)\" fontSize=\"1e9\" fontWeight=\"900\" "
                                   "style=\"background:url(x)\" lineThrough=\"yes\">t</span></p>"))
            << flow(QStringLiteral("<p><span>t</span></p>"));
        // The declaration costs the whole content, so the entities are never expanded into the
        // text.
        QTest::newRow("document type with entities")
            << QStringLiteral("<!DOCTYPE TextFlow [<!ENTITY a \"aaaaaaaaaa\">]><TextFlow><p><span>&a;&a;</span></p>"
                              "</TextFlow>")
            << flow(QStringLiteral("<p></p>"));
        // QTextDocument uses this character as the placeholder for an inline object, so it is
        // removed from the text and the letters around it join up.
        QTest::newRow("embedded objects") << flow(QString(QStringLiteral("<p><span>a")) +
                                                  QChar::ObjectReplacementCharacter + QStringLiteral("b</span></p>"))
                                          << flow(QStringLiteral("<p><span>ab</span></p>"));
        // XML 1.0 does not allow U+0001, so parsing stops there: the a before it is kept and the b
        // after it is lost.
        QTest::newRow("control characters are not markup")
            << flow(QString(QStringLiteral("<p><span>a")) + QChar(0x1) + QStringLiteral("b</span></p>"))
            << flow(QStringLiteral("<p><span>a</span></p>"));
        QTest::newRow("not well-formed keeps what came before the fault")
            << flow(QStringLiteral("<p><span>kept</span><span>")) << flow(QStringLiteral("<p><span>kept</span></p>"));
    }
    void hostileMarkupIsReducedToTheWhitelist()
    {
        QFETCH(QString, markup);
        QFETCH(QString, expected);
        QCOMPARE(RichTextMarkup::sanitize(markup), expected);
    }

    void hugeMarkupIsCapped()
    {
        // Over the markup cap: refused whole.
        const QString tenMiB = flow(QStringLiteral("<p><span>") + QString(10 * 1024 * 1024, QLatin1Char('x')) +
                                    QStringLiteral("</span></p>"));
        QTextDocument document;
        // A refusal leaves the document empty, while sanitize below still returns a valid empty
        // note and not an empty string.
        QVERIFY(!RichTextMarkup::importMarkup(tenMiB, &document));
        QVERIFY(document.isEmpty());
        QCOMPARE(RichTextMarkup::sanitize(tenMiB), flow(QStringLiteral("<p></p>")));

        // Under it, with more text than a note keeps: cut at the text cap.
        const QString long1 =
            flow(QStringLiteral("<p><span>") + QString(RichTextMarkup::kMaxTextChars + 1000, QLatin1Char('y')) +
                 QStringLiteral("</span></p>"));
        // Import returns false here too, yet the document holds the shortened text. A false result
        // therefore means that something was lost, not that nothing was imported.
        QVERIFY(!RichTextMarkup::importMarkup(long1, &document));
        QCOMPARE(document.toPlainText().size(), RichTextMarkup::kMaxTextChars);

        // Deep nesting is cut off rather than followed.
        QString deep;
        // The only text, z, sits inside all 10000 spans, so cutting the nesting off loses it and
        // an empty paragraph is left.
        for (int i = 0; i < 10000; ++i)
            deep += QStringLiteral("<span>");
        deep += QStringLiteral("z");
        for (int i = 0; i < 10000; ++i)
            deep += QStringLiteral("</span>");
        QCOMPARE(RichTextMarkup::sanitize(deep), flow(QStringLiteral("<p></p>")));
    }

    void importSetsTheDocumentFormats()
    {
        QTextDocument document;
        QVERIFY(RichTextMarkup::importMarkup(
            flow(QStringLiteral("<p direction=\"rtl\" textAlign=\"center\"><span fontWeight=\"bold\" "
                                "fontSize=\"18\" color=\"#1565C0\">b</span></p>")),
            &document));
        const QTextBlock block = document.begin();
        QCOMPARE(block.blockFormat().layoutDirection(), Qt::RightToLeft);
        // The mask removes the vertical alignment bits, leaving only the horizontal part to
        // compare.
        QCOMPARE(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        // The first fragment exists only because the paragraph has text; an empty block has none
        // to read a format from.
        const QTextCharFormat f = block.begin().fragment().charFormat();
        QCOMPARE(f.fontWeight(), int(QFont::Bold));
        // Sizes are pixels: 18 in the markup is an 18-pixel font, whatever the screen.
        QCOMPARE(f.intProperty(QTextFormat::FontPixelSize), 18);
        // A point size would be scaled by the screen resolution, so it must be absent and not
        // merely equal.
        QVERIFY(!f.hasProperty(QTextFormat::FontPointSize));
        QCOMPARE(f.font().pixelSize(), 18);
        QCOMPARE(f.foreground().color(), QColor(QStringLiteral("#1565C0")));
        // Importing again replaces the content, formats included.
        QVERIFY(RichTextMarkup::importMarkup(QStringLiteral("<span>plain</span>"), &document));
        // One block shows that the old paragraph was replaced, not appended to. The block is
        // fetched afresh because the earlier handle belongs to the replaced content.
        QCOMPARE(document.blockCount(), 1);
        QCOMPARE(document.begin().blockFormat().layoutDirection(), Qt::LayoutDirectionAuto);
        QCOMPARE(RichTextMarkup::exportMarkup(&document), flow(QStringLiteral("<p><span>plain</span></p>")));
    }

    // The argument is plain text: the template escapes its special characters and turns the line
    // feed into a br, so it stays one paragraph.
    void phoneTemplateIsTheFullFlow()
    {
        const QString markup = RichTextMarkup::phoneTemplate(QStringLiteral("a<b & c\nd"));
        QCOMPARE(markup,
                 QStringLiteral(
                     "<TextFlow version=\"3.0.0\" whiteSpaceCollapse=\"preserve\" "
                     "xmlns=\"http://ns.adobe.com/textLayout/2008\"><p direction=\"rtl\" justificationRule=\"auto\" "
                     "justificationStyle=\"auto\" leadingModel=\"auto\" paragraphEndIndent=\"0\" "
                     "paragraphSpaceAfter=\"0\" paragraphSpaceBefore=\"0\" paragraphStartIndent=\"0\" "
                     "textAlign=\"start\" textAlignLast=\"start\" textIndent=\"0\" textJustify=\"interWord\"><span "
                     "alignmentBaseline=\"useDominantBaseline\" backgroundAlpha=\"1\" backgroundColor=\"transparent\" "
                     "baselineShift=\"0\" breakOpportunity=\"auto\" cffHinting=\"horizontalStem\" color=\"#000000\" "
                     "digitCase=\"default\" digitWidth=\"default\" dominantBaseline=\"auto\" fontFamily=\"BBCNassim\" "
                     "fontLookup=\"embeddedCFF\" fontSize=\"16\" fontStyle=\"normal\" fontWeight=\"normal\" "
                     "kerning=\"auto\" ligatureLevel=\"common\" lineHeight=\"120%\" lineThrough=\"false\" "
                     "locale=\"en\" renderingMode=\"cff\" textAlpha=\"1\" textDecoration=\"none\" "
                     "textRotation=\"auto\" trackingLeft=\"0\" trackingRight=\"0\" typographicCase=\"default\">"
                     "a&lt;b &amp; c<br/>d</span></p></TextFlow>"));
        // Every element, the root included, is in the markup's namespace, which its readers require.
        QXmlStreamReader reader(markup);
        int elements = 0;
        while (!reader.atEnd()) {
            if (reader.readNext() == QXmlStreamReader::StartElement) {
                QCOMPARE(reader.namespaceUri().toString(), RichTextMarkup::NAMESPACE);
                ++elements;
            }
        }
        // atEnd() is also true after a parse error, so without this check malformed markup would
        // just end the loop early.
        QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
        // TextFlow, p, span and br.
        QCOMPARE(elements, 4);
        QTextDocument document;
        QVERIFY(RichTextMarkup::importMarkup(markup, &document));
        // toPlainText() writes a line break as a newline, so the template's original text comes
        // back.
        QCOMPARE(document.toPlainText(), QStringLiteral("a<b & c\nd"));
    }

    // The double quote stays as it is, which suits element text but not an attribute value. The
    // ampersands of the new entities must not be escaped a second time.
    void escapeText()
    {
        QCOMPARE(RichTextMarkup::escapeText(QStringLiteral("a<b>&c\"")), QStringLiteral("a&lt;b&gt;&amp;c\""));
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc include has to follow because the
// Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(tst_RichTextMarkup)
#include "tst_RichTextMarkup.moc"
