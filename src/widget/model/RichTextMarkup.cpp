/*
 * Turns rich-text markup into the content of a QTextDocument and back, keeping just the elements
 * and attributes it knows. Import clears the document, adds a root where there is none and streams
 * the markup through Importer, which keeps a stack of character formats for the open elements and
 * inserts text with the top one. Export walks the blocks and their fragments and writes the
 * properties that are set, in a fixed order. sanitize() runs one after the other, so what it
 * returns for non-empty markup was written by the exporter, not copied from the input. The two
 * directions must agree: an attribute added to the import needs a branch in the export, or it is
 * lost on the way back.
 */
#include "widget/model/RichTextMarkup.h"

#include "widget/WidgetLogging.h"

#include <QColor>
#include <QFont>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QXmlStreamReader>
#include <cmath>

namespace {

// Counts open elements, the flow root included. The format stack starts with one default entry, so
// with 64 elements open it holds 65 and the next start tag is skipped with its content.
constexpr int kMaxDepth = 64;
constexpr int kMaxFamilyChars = 64;

// Elements whose own attributes are dropped but whose text is kept.
bool isTransparent(QStringView name)
{
    return name == u"a" || name == u"tcy" || name == u"div" || name == u"g" || name == u"linkNormalFormat";
}

// Accepts six hex digits after # or 0x, so "0x00ff7F" becomes #00FF7F. Colour names, three-digit
// forms and forms with an alpha part fail, and *color is then left as it was.
bool validColor(const QString &value, QColor *color)
{
    static const QRegularExpression hex(QStringLiteral("^(?:#|0x)([0-9a-fA-F]{6})$"));
    const auto match = hex.match(value.trimmed());
    if (!match.hasMatch())
        return false;
    *color = QColor(QLatin1Char('#') + match.captured(1));
    return color->isValid();
}

// A name with any other character is refused whole, not trimmed to its valid part: "Arial, Tahoma"
// fails on the comma. The test runs on single UTF-16 units, so a letter that needs a surrogate
// pair fails too.
bool validFamily(const QString &value, QString *family)
{
    const QString trimmed = value.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > kMaxFamilyChars)
        return false;
    for (const QChar c : trimmed) {
        if (!(c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('_') ||
              c == QLatin1Char('.')))
            return false;
    }
    *family = trimmed;
    return true;
}

/// Applies the span attributes that pass their checks; the others are left out.
void applyCharAttributes(const QXmlStreamAttributes &attributes, QTextCharFormat *format)
{
    // A value that fails its check leaves the format as it is, and since the format starts as a
    // copy of the enclosing element's, the inherited value stays in force. This is why "normal",
    // "none" and "false" are set explicitly: they switch off what a parent switched on.
    for (const QXmlStreamAttribute &a : attributes) {
        const QStringView name = a.name();
        const QString value = a.value().toString();
        if (name == u"color") {
            QColor color;
            if (validColor(value, &color))
                format->setForeground(color);
        } else if (name == u"fontFamily") {
            QString family;
            if (validFamily(value, &family))
                format->setFontFamilies(QStringList{family});
        } else if (name == u"fontSize") {
            bool ok = false;
            const double size = value.trimmed().toDouble(&ok);
            // The markup's sizes are pixels.
            if (ok && std::isfinite(size) && size >= RichTextMarkup::kMinFontSize &&
                size <= RichTextMarkup::kMaxFontSize)
                format->setProperty(QTextFormat::FontPixelSize, int(std::lround(size)));
        } else if (name == u"fontWeight") {
            if (value == QLatin1String("bold"))
                format->setFontWeight(QFont::Bold);
            else if (value == QLatin1String("normal"))
                format->setFontWeight(QFont::Normal);
        } else if (name == u"fontStyle") {
            if (value == QLatin1String("italic"))
                format->setFontItalic(true);
            else if (value == QLatin1String("normal"))
                format->setFontItalic(false);
        } else if (name == u"textDecoration") {
            if (value == QLatin1String("underline"))
                format->setFontUnderline(true);
            else if (value == QLatin1String("none"))
                format->setFontUnderline(false);
        } else if (name == u"lineThrough") {
            if (value == QLatin1String("true"))
                format->setFontStrikeOut(true);
            else if (value == QLatin1String("false"))
                format->setFontStrikeOut(false);
        }
    }
}

void applyBlockAttributes(const QXmlStreamAttributes &attributes, QTextBlockFormat *format)
{
    // A missing attribute reads as an empty string, matches no branch and leaves the property
    // unset, so the exporter writes nothing for it.
    const QString direction = attributes.value(QLatin1String("direction")).toString();
    if (direction == QLatin1String("rtl"))
        format->setLayoutDirection(Qt::RightToLeft);
    else if (direction == QLatin1String("ltr"))
        format->setLayoutDirection(Qt::LeftToRight);
    // Qt mirrors plain AlignLeft and AlignRight in a right-to-left paragraph. AlignAbsolute pins
    // "left" and "right" to the physical side, while "start" and "end" follow the direction. The
    // flag is also what lets alignmentName() tell the two pairs apart.
    const QString align = attributes.value(QLatin1String("textAlign")).toString();
    if (align == QLatin1String("left"))
        format->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    else if (align == QLatin1String("right"))
        format->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    else if (align == QLatin1String("center"))
        format->setAlignment(Qt::AlignHCenter);
    else if (align == QLatin1String("justify"))
        format->setAlignment(Qt::AlignJustify);
    else if (align == QLatin1String("start"))
        format->setAlignment(Qt::AlignLeading);
    else if (align == QLatin1String("end"))
        format->setAlignment(Qt::AlignTrailing);
}

// The reverse of the textAlign branches in applyBlockAttributes(). AlignLeading has the same value
// as AlignLeft and AlignTrailing the same as AlignRight, so the absolute flag decides: AlignRight
// with it is "right", without it "end". With no horizontal flag the result is empty and the caller
// leaves the attribute out.
QString alignmentName(Qt::Alignment alignment)
{
    const Qt::Alignment h = alignment & Qt::AlignHorizontal_Mask;
    if (h & Qt::AlignJustify)
        return QStringLiteral("justify");
    if (h & Qt::AlignHCenter)
        return QStringLiteral("center");
    const bool absolute = h & Qt::AlignAbsolute;
    if (h & Qt::AlignRight)
        return absolute ? QStringLiteral("right") : QStringLiteral("end");
    if (h & Qt::AlignLeft)
        return absolute ? QStringLiteral("left") : QStringLiteral("start");
    return {};
}

// The leading space lets the result follow a tag name or another attribute directly. Quotes are
// replaced after escapeText(); the other way round, the ampersand of &quot; would itself be
// escaped. The value a"b&c comes out as a&quot;b&amp;c.
QString attribute(const char *name, const QString &value)
{
    return QLatin1Char(' ') + QLatin1String(name) + QStringLiteral("=\"") +
           RichTextMarkup::escapeText(value).replace(QLatin1Char('"'), QStringLiteral("&quot;")) + QLatin1Char('"');
}

// Writes just the properties the format carries, so text without formatting gives an empty string.
// exportMarkup() compares these strings to join neighbouring fragments, so the order of the
// attributes must stay fixed.
QString spanAttributes(const QTextCharFormat &f)
{
    QString out;
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        out += attribute("color", f.foreground().color().name(QColor::HexRgb).toUpper());
    // The markup has room for one family, so the first of the list is taken; an empty list gives
    // an empty name and no attribute.
    const QString family =
        f.hasProperty(QTextFormat::FontFamilies) ? f.fontFamilies().toStringList().value(0) : QString();
    if (!family.isEmpty())
        out += attribute("fontFamily", family);
    // The embedded typeface is found only when the reader is told it is embedded.
    if (family == RichTextMarkup::EMBEDDED_FONT)
        out += attribute("fontLookup", QStringLiteral("embeddedCFF"));
    if (f.hasProperty(QTextFormat::FontPixelSize) && f.intProperty(QTextFormat::FontPixelSize) > 0)
        out += attribute("fontSize", QString::number(f.intProperty(QTextFormat::FontPixelSize)));
    if (f.hasProperty(QTextFormat::FontItalic))
        out += attribute("fontStyle", f.fontItalic() ? QStringLiteral("italic") : QStringLiteral("normal"));
    // The markup knows two weights, so anything from DemiBold up is written as "bold" and lighter
    // weights as "normal".
    if (f.hasProperty(QTextFormat::FontWeight))
        out += attribute("fontWeight",
                         f.fontWeight() >= QFont::DemiBold ? QStringLiteral("bold") : QStringLiteral("normal"));
    if (f.hasProperty(QTextFormat::FontStrikeOut))
        out += attribute("lineThrough", f.fontStrikeOut() ? QStringLiteral("true") : QStringLiteral("false"));
    if (f.hasProperty(QTextFormat::TextUnderlineStyle) || f.hasProperty(QTextFormat::FontUnderline))
        out += attribute("textDecoration", f.fontUnderline() ? QStringLiteral("underline") : QStringLiteral("none"));
    return out;
}

/// The text of a fragment as markup: references for the special characters, line separators as
/// breaks, and no embedded objects (images have no place in the markup).
QString fragmentText(const QString &text)
{
    // Works character by character so that the break tags are added in the same pass as the
    // references; escaping the finished string would turn the breaks into visible text. A fragment
    // that holds nothing but an image gives an empty string, which the exporter skips.
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QChar::LineSeparator)
            out += QStringLiteral("<br/>");
        else if (c == QChar::ObjectReplacementCharacter || (c.unicode() < 0x20 && c != QLatin1Char('\t')))
            continue;
        else if (c == QLatin1Char('&'))
            out += QStringLiteral("&amp;");
        else if (c == QLatin1Char('<'))
            out += QStringLiteral("&lt;");
        else if (c == QLatin1Char('>'))
            out += QStringLiteral("&gt;");
        else
            out += c;
    }
    return out;
}

// Reads markup once into a document that clearDocument() has emptied. For <TextFlow
// color="#FF0000"><p><span fontWeight="bold">a</span>b</p></TextFlow> the stack grows from the
// default to red, red and red bold; "a" goes in red and bold, the end of the span pops one entry,
// and "b" goes in red.
class Importer
{
public:
    Importer(QTextDocument *document) : m_cursor(document) {}

    bool run(const QString &markup)
    {
        QXmlStreamReader reader(markup);
        // With namespace processing on, name() gives the local part of a name, so elements match
        // whether the namespace is the default one or bound to a prefix.
        reader.setNamespaceProcessing(true);
        QList<QTextCharFormat> formats{QTextCharFormat()};
        int skippedDepth = 0;
        // atEnd() also becomes true on a parse error, so the loop stops at the fault and
        // hasError() below tells the two endings apart.
        while (!reader.atEnd()) {
            const auto token = reader.readNext();
            // A document type declaration can define entities that expand into further text. It
            // stands before the root element, so the document is still empty when the import stops
            // here.
            if (token == QXmlStreamReader::DTD) {
                qCWarning(lcWidget) << "refusing rich-text markup with a document type declaration";
                return false;
            }
            if (token == QXmlStreamReader::StartElement) {
                const QStringView name = reader.name();
                // skipCurrentElement() reads up to and including the matching end tag, so the loop
                // gets no EndElement for it. Nothing may be pushed for a skipped element, here or
                // in the unknown-element branch, or the stack would no longer match the open tags.
                if (formats.size() > kMaxDepth) {
                    reader.skipCurrentElement();
                    ++skippedDepth;
                    continue;
                }
                QTextCharFormat format = formats.last();
                if (name == u"TextFlow") {
                    applyCharAttributes(reader.attributes(), &format);
                } else if (name == u"p") {
                    QTextBlockFormat block;
                    applyBlockAttributes(reader.attributes(), &block);
                    applyCharAttributes(reader.attributes(), &format);
                    startParagraph(block);
                    m_inParagraph = true;
                } else if (name == u"span") {
                    applyCharAttributes(reader.attributes(), &format);
                    ++m_spanDepth;
                } else if (name == u"br") {
                    // A break goes in as a line separator, which stays inside the block; a newline
                    // would make insertText() start another paragraph.
                    insertText(QString(QChar::LineSeparator), format);
                } else if (name == u"tab") {
                    insertText(QStringLiteral("\t"), format);
                } else if (!isTransparent(name)) {
                    // Images, scripts, styles and anything unknown go with their content.
                    qCDebug(lcWidget) << "dropping element" << name << "from rich-text markup";
                    reader.skipCurrentElement();
                    continue;
                }
                // Every element that is not skipped pushes an entry, even br and the transparent
                // ones that change nothing, because its end tag pops one.
                formats.append(format);
            } else if (token == QXmlStreamReader::EndElement) {
                // The default entry at the bottom is kept, so formats.last() has something to
                // return.
                if (formats.size() > 1)
                    formats.removeLast();
                if (reader.name() == u"p")
                    m_inParagraph = false;
                else if (reader.name() == u"span" && m_spanDepth > 0)
                    --m_spanDepth;
            } else if (token == QXmlStreamReader::Characters) {
                const QString text = reader.text().toString();
                // White space between paragraphs and spans lays the markup out; it is not text.
                if (m_spanDepth == 0 && text.trimmed().isEmpty())
                    continue;
                insertText(text, formats.last());
            }
        }
        Q_UNUSED(skippedDepth);
        if (reader.hasError()) {
            qCWarning(lcWidget) << "rich-text markup is not well-formed:" << reader.errorString();
            return false;
        }
        // Cut text also gives false, although the markup was well-formed; the document then holds
        // the part that fitted.
        return !m_truncated;
    }

private:
    // A QTextDocument has one block even when empty, so the first paragraph formats that block;
    // inserting one would leave an empty paragraph on top. Text that comes before the first p has
    // set m_started, and then the p opens a block of its own.
    void startParagraph(const QTextBlockFormat &block)
    {
        if (!m_started) {
            m_cursor.setBlockFormat(block);
            m_started = true;
        } else {
            m_cursor.insertBlock(block, QTextCharFormat());
        }
        m_blockFormat = block;
    }

    // Cuts the text at line ends and gives every piece its own block with the current paragraph's
    // format. A carriage return followed by a newline counts as one end, so "a\r\nb" makes two
    // blocks, not three.
    void insertText(const QString &text, const QTextCharFormat &format)
    {
        if (m_truncated)
            return;
        m_started = true;
        QString clean;
        clean.reserve(text.size());
        for (int i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
                if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                    ++i;
                flush(&clean, format);
                m_cursor.insertBlock(m_blockFormat, QTextCharFormat());
                continue;
            }
            // QTextCursor::insertText() starts a block at a paragraph separator, so it is taken
            // out here and line ends stay the one way for text to split a paragraph. The object
            // character would stand for an image that does not exist.
            if ((c.unicode() < 0x20 && c != QLatin1Char('\t')) || c == QChar::ObjectReplacementCharacter ||
                c == QChar::ParagraphSeparator)
                continue;
            clean += c;
        }
        flush(&clean, format);
    }

    // Inserts one piece and empties the buffer for the next. The limit counts UTF-16 units of
    // text, not block breaks: with 262140 units in, room is 4, so a piece of 10 is cut to 4 and
    // the import marked as cut. A piece that fills the room exactly is no cut. Later pieces of the
    // same insertText() call find room 0 and are cut to nothing.
    void flush(QString *text, const QTextCharFormat &format)
    {
        if (text->isEmpty())
            return;
        const int room = RichTextMarkup::kMaxTextChars - m_textChars;
        if (text->size() > room) {
            text->truncate(qMax(0, room));
            m_truncated = true;
            qCWarning(lcWidget) << "rich-text markup holds more text than a note keeps; the rest is dropped";
        }
        m_textChars += text->size();
        m_cursor.insertText(*text, format);
        text->clear();
    }

    QTextCursor m_cursor;
    // Format of the latest p, reused when a line end inside its text opens another block.
    QTextBlockFormat m_blockFormat;
    bool m_started = false;
    bool m_inParagraph = false;
    int m_spanDepth = 0;
    bool m_truncated = false;
    int m_textChars = 0;
};

// Removing the text leaves one block that still carries the old formats. Without the three resets,
// markup that has no p or sets no attributes would take on the direction or font of the previous
// content.
void clearDocument(QTextDocument *document)
{
    QTextCursor cursor(document);
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    cursor.setBlockFormat(QTextBlockFormat());
    cursor.setBlockCharFormat(QTextCharFormat());
    cursor.setCharFormat(QTextCharFormat());
}

} // namespace

bool RichTextMarkup::importMarkup(const QString &markup, QTextDocument *document)
{
    if (!document)
        return false;
    // The edit block groups clearing and inserting into one change to the document. It must be
    // closed on every path after this, which is why the branches below set ok and do not return.
    QTextCursor edit(document);
    edit.beginEditBlock();
    // Clearing comes before the size check, so refused markup leaves an empty document, not the
    // previous content.
    clearDocument(document);
    bool ok = true;
    if (markup.size() > kMaxMarkupChars) {
        qCWarning(lcWidget) << "refusing rich-text markup of" << markup.size() << "characters";
        ok = false;
    } else if (!markup.trimmed().isEmpty()) {
        // A bare span or paragraph gets its flow root here.
        const bool rooted = markup.trimmed().startsWith(QLatin1String("<TextFlow")) ||
                            markup.trimmed().startsWith(QLatin1String("<?xml"));
        ok = Importer(document).run(rooted ? markup
                                           : QStringLiteral("<TextFlow>") + markup + QStringLiteral("</TextFlow>"));
    }
    edit.endEditBlock();
    // Without this, undo would bring back the content from before the import.
    document->clearUndoRedoStacks();
    return ok;
}

// Writes one p for each block, so an empty document still gives one empty paragraph, while a null
// one gives a root with nothing in it.
QString RichTextMarkup::exportMarkup(const QTextDocument *document)
{
    QString out = FLOW_ROOT;
    if (document) {
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            const QTextBlockFormat bf = block.blockFormat();
            out += QStringLiteral("<p");
            // Direction and alignment are written where a block sets them itself; otherwise the
            // reader's default applies.
            if (bf.hasProperty(QTextFormat::LayoutDirection) && bf.layoutDirection() != Qt::LayoutDirectionAuto)
                out += attribute("direction", bf.layoutDirection() == Qt::RightToLeft ? QStringLiteral("rtl")
                                                                                      : QStringLiteral("ltr"));
            if (bf.hasProperty(QTextFormat::BlockAlignment)) {
                const QString align = alignmentName(bf.alignment());
                if (!align.isEmpty())
                    out += attribute("textAlign", align);
            }
            out += QLatin1Char('>');
            // Neighbouring fragments that write the same attributes are one span.
            QString pendingAttributes;
            QString pendingText;
            bool pending = false;
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (!fragment.isValid())
                    continue;
                const QString text = fragmentText(fragment.text());
                // Skipped before the attributes are compared, so an image between two runs of
                // equal format does not split their span.
                if (text.isEmpty())
                    continue;
                const QString attributes = spanAttributes(fragment.charFormat());
                // Fragments can differ in format and still write the same attributes: DemiBold
                // next to Bold gives fontWeight="bold" twice, and the texts join in one span. A
                // span is written when the attributes change, and the last one after the loop.
                if (pending && attributes == pendingAttributes) {
                    pendingText += text;
                    continue;
                }
                if (pending)
                    out += QStringLiteral("<span") + pendingAttributes + QLatin1Char('>') + pendingText +
                           QStringLiteral("</span>");
                pendingAttributes = attributes;
                pendingText = text;
                pending = true;
            }
            if (pending)
                out += QStringLiteral("<span") + pendingAttributes + QLatin1Char('>') + pendingText +
                       QStringLiteral("</span>");
            out += QStringLiteral("</p>");
        }
    }
    out += QStringLiteral("</TextFlow>");
    return out;
}

QString RichTextMarkup::sanitize(const QString &markup)
{
    // Returned before the round trip, which would turn an empty string into a flow root with one
    // empty paragraph.
    if (markup.isEmpty())
        return markup;
    QTextDocument scratch;
    // The result is not consulted: faulty markup gives what was read up to the fault, and refused
    // markup gives a root with one empty paragraph.
    importMarkup(markup, &scratch);
    return exportMarkup(&scratch);
}

QString RichTextMarkup::phoneTemplate(const QString &plainText)
{
    // One paragraph: line ends stay inside it as breaks.
    QString text = escapeText(plainText);
    // Escaping is already done here, so the brackets of the breaks survive. The two-character line
    // end goes first, or it would become two breaks: "a\r\nb<c" gives a<br/>b&lt;c.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("<br/>"));
    text.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
    text.replace(QLatin1Char('\r'), QStringLiteral("<br/>"));
    return FLOW_ROOT +
           QStringLiteral("<p direction=\"rtl\" justificationRule=\"auto\" justificationStyle=\"auto\" "
                          "leadingModel=\"auto\" paragraphEndIndent=\"0\" paragraphSpaceAfter=\"0\" "
                          "paragraphSpaceBefore=\"0\" paragraphStartIndent=\"0\" textAlign=\"start\" "
                          "textAlignLast=\"start\" textIndent=\"0\" textJustify=\"interWord\">"
                          "<span alignmentBaseline=\"useDominantBaseline\" backgroundAlpha=\"1\" "
                          "backgroundColor=\"transparent\" baselineShift=\"0\" breakOpportunity=\"auto\" "
                          "cffHinting=\"horizontalStem\" color=\"#000000\" digitCase=\"default\" "
                          "digitWidth=\"default\" dominantBaseline=\"auto\" fontFamily=\"") +
           EMBEDDED_FONT +
           QStringLiteral("\" fontLookup=\"embeddedCFF\" fontSize=\"16\" fontStyle=\"normal\" "
                          "fontWeight=\"normal\" kerning=\"auto\" ligatureLevel=\"common\" lineHeight=\"120%\" "
                          "lineThrough=\"false\" locale=\"en\" renderingMode=\"cff\" textAlpha=\"1\" "
                          "textDecoration=\"none\" textRotation=\"auto\" trackingLeft=\"0\" trackingRight=\"0\" "
                          "typographicCase=\"default\">") +
           text + QStringLiteral("</span></p></TextFlow>");
}

QString RichTextMarkup::escapeText(const QString &text)
{
    QString out = text;
    // The ampersand goes first; later, it would also hit the references just written and turn &lt;
    // into &amp;lt;. Quotes stay as they are, since text content allows them; attribute() replaces
    // them itself.
    out.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    out.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    out.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    return out;
}
