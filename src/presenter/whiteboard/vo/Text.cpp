#include "presenter/whiteboard/vo/Text.h"

#include "presenter/whiteboard/consts/WhiteboardKeys.h"
#include "presenter/whiteboard/vo/WireFields.h"

#include "widget/model/RichTextMarkup.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QTextDocument>
#include <QThread>
#include <QXmlStreamReader>

QVariantMap Text::toRecord() const
{
    QVariantMap r = FramedShape::toRecord();
    r.insert(QStringLiteral("text"), text);
    r.insert(QStringLiteral("isFinal"), isFinal);
    r.insert(QStringLiteral("textColour"), double(textColour));
    r.insert(QStringLiteral("textFont"), textFont);
    r.insert(QStringLiteral("textFontSize"), double(textFontSize));
    r.insert(QStringLiteral("textFontBold"), textFontBold);
    r.insert(QStringLiteral("textFontItalic"), textFontItalic);
    r.insert(QStringLiteral("textFontUnderline"), textFontUnderline);
    return r;
}

bool Text::fill(const QVariantMap &r)
{
    using namespace WireFields;
    if (!(FramedShape::fill(r) && readText(r, QStringLiteral("text"), text) &&
          readBool(r, QStringLiteral("isFinal"), isFinal) &&
          readUnsigned(r, QStringLiteral("textColour"), textColour) &&
          readText(r, QStringLiteral("textFont"), textFont) &&
          readUnsigned(r, QStringLiteral("textFontSize"), textFontSize) &&
          readBool(r, QStringLiteral("textFontBold"), textFontBold) &&
          readBool(r, QStringLiteral("textFontItalic"), textFontItalic) &&
          readBool(r, QStringLiteral("textFontUnderline"), textFontUnderline)))
        return false;
    return text.size() * 2 <= WhiteboardKeys::MAX_TEXT_BYTES;
}

QString Text::plainTextOf(const QString &markup)
{
    if (!markup.contains(QLatin1Char('<')))
        return markup;
    QXmlStreamReader xml(markup);
    QString out;
    bool paragraphSeen = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QStringView name = xml.name();
            if (name == QLatin1String("p")) {
                if (paragraphSeen)
                    out += QLatin1Char('\n');
                paragraphSeen = true;
            } else if (name == QLatin1String("br")) {
                out += QLatin1Char('\n');
            }
        } else if (token == QXmlStreamReader::Characters) {
            out += xml.text();
        }
    }
    // Broken markup shows as it came rather than as nothing.
    return xml.hasError() ? markup : out;
}

void Text::draw(QPainter &painter) const
{
    if (deleted)
        return;
    const QRectF box = frame();
    // A box too small to hold a line shows no text (nor would its clip hold the text in).
    if (isFinal && !text.isEmpty() && box.width() > 4 && box.height() > 4) {
        // The laid-out markup is kept for the GUI thread's draws. A page drawn in tiles on worker
        // threads lays it out afresh in each: a document and the children it makes as it lays out
        // belong to one thread, and these shapes are drawn by several at once.
        const QCoreApplication *app = QCoreApplication::instance();
        const bool guiThread = !app || QThread::currentThread() == app->thread();
        std::shared_ptr<QTextDocument> shown = guiThread ? m_shown : nullptr;
        if (!shown || !guiThread || m_shownMarkup != text) {
            shown = std::make_shared<QTextDocument>();
            // Markup from others passes the editor's whitelist; what it refuses shows as plain text.
            if (!RichTextMarkup::importMarkup(text, shown.get()))
                shown->setPlainText(plainTextOf(text));
            if (guiThread) {
                m_shown = shown;
                m_shownMarkup = text;
            }
        }
        shown->setTextWidth(std::max(0.0, box.width() - 4));
        painter.save();
        painter.translate(box.topLeft() + QPointF(2, 2));
        // Clipped within whatever clip the painter has: drawContents() would replace it, and a
        // page image mended region by region relies on its clip.
        const QRectF inside(0, 0, box.width() - 4, box.height() - 4);
        painter.setClipRect(inside, Qt::IntersectClip);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = inside;
        shown->documentLayout()->draw(&painter, context);
        painter.restore();
    }
    drawOutline(painter);
}

void Text::drawOutline(QPainter &painter) const
{
    if (deleted)
        return;
    painter.setPen(penOf(1, 0, 0.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame());
}
