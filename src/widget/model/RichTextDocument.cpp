/*
 * Edits a QTextDocument and sorts the user's changes from those set from outside. Edits made here
 * run with m_applying raised, which silences onContentsChange(); formatting and pop-up edits then
 * raise change() once themselves, while setMarkup() raises none. A contents change that arrives
 * with the counter at zero counts as the user's. Formatting goes through editSelection(), which
 * works on the stored selection, so the view must keep both ends current.
 */
#include "widget/model/RichTextDocument.h"

#include "core/lang/NumberFormatter.h"
#include "core/platform/RuntimeInfo.h"
#include "widget/WidgetLogging.h"
#include "widget/model/RichTextMarkup.h"

#include <QFont>
#include <QGuiApplication>
#include <QQuickTextDocument>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <cmath>

namespace {

/// Counts what it is given for as long as it lives; nested guards add up.
struct Guard
{
    explicit Guard(int &counter) : counter(counter) { ++counter; }
    ~Guard() { --counter; }
    int &counter;
};

} // namespace

RichTextDocument::RichTextDocument(QObject *parent) : QObject(parent) {}

RichTextDocument::~RichTextDocument() = default;

void RichTextDocument::setTextDocument(QQuickTextDocument *document)
{
    if (m_quickDocument == document)
        return;
    m_quickDocument = document;
    watch(document ? document->textDocument() : nullptr);
    Q_EMIT textDocumentChanged();
}

void RichTextDocument::setDocument(QTextDocument *document)
{
    // The textDocument property keeps its value and no signal is sent.
    watch(document);
}

void RichTextDocument::watch(QTextDocument *document)
{
    // The old connection goes first; otherwise edits in the previous document would still raise
    // change().
    QObject::disconnect(m_contentsWatch);
    m_document = document;
    if (document)
        m_contentsWatch = connect(document, &QTextDocument::contentsChange, this, &RichTextDocument::onContentsChange);
}

void RichTextDocument::onContentsChange(int, int removed, int added)
{
    if (m_applying == 0 && (removed > 0 || added > 0))
        Q_EMIT change();
}

void RichTextDocument::setSelectionStart(int position)
{
    if (m_selectionStart == position)
        return;
    m_selectionStart = position;
    Q_EMIT selectionChanged();
}

void RichTextDocument::setSelectionEnd(int position)
{
    if (m_selectionEnd == position)
        return;
    m_selectionEnd = position;
    Q_EMIT selectionChanged();
}

// Can emit selectionChanged() twice; during the first, the new start stands beside the old end.
// The ends may come in either order and are not checked against the text here.
void RichTextDocument::setSelection(int start, int end)
{
    setSelectionStart(start);
    setSelectionEnd(end);
}

void RichTextDocument::setEditable(bool editable)
{
    if (m_editable == editable)
        return;
    // Blocks the formatting calls and applyPlainText(), but not setMarkup(), so a read-only view
    // can still be filled.
    m_editable = editable;
    Q_EMIT editableChanged();
}

bool RichTextDocument::setMarkup(const QString &markup)
{
    if (!m_document)
        return false;
    // Compared in canonical form: markup that another writer spelled differently but that shows the
    // same content leaves the caret where it is.
    const QString current = RichTextMarkup::exportMarkup(m_document);
    // The plain comparison comes first, so markup that is exactly this document's own export needs
    // no sanitizing.
    if (current == markup || current == RichTextMarkup::sanitize(markup))
        return false;
    // Without the guard the import would count as typing and raise change().
    Guard guard(m_applying);
    RichTextMarkup::importMarkup(markup, m_document);
    return true;
}

QString RichTextDocument::markup() const
{
    return RichTextMarkup::exportMarkup(m_document);
}

QString RichTextDocument::plainText() const
{
    return m_document ? m_document->toPlainText() : QString();
}

bool RichTextDocument::selectionHas(QTextFormat::Property property) const
{
    if (!m_document)
        return false;
    // A selection made backwards has its start after its end.
    const int from = qMin(m_selectionStart, m_selectionEnd);
    const int to = qMax(m_selectionStart, m_selectionEnd);
    auto has = [property](const QTextCharFormat &f) {
        switch (property) {
        case QTextFormat::FontWeight:
            return f.fontWeight() >= QFont::DemiBold;
        case QTextFormat::FontItalic:
            return f.fontItalic();
        case QTextFormat::FontUnderline:
        case QTextFormat::TextUnderlineStyle:
            return f.fontUnderline();
        case QTextFormat::FontStrikeOut:
            return f.fontStrikeOut();
        default:
            return false;
        }
    };
    // With no selection the format at the caret decides. characterCount() includes the final
    // paragraph separator, so the last valid position is one less, and 0 in an empty document.
    if (from == to) {
        QTextCursor cursor(m_document);
        cursor.setPosition(qBound(0, from, m_document->characterCount() - 1));
        return has(cursor.charFormat());
    }
    // Every fragment that overlaps the range must carry the format.
    for (QTextBlock block = m_document->findBlock(from); block.isValid() && block.position() < to;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int start = fragment.position();
            const int end = start + fragment.length();
            // The range excludes its end: for 3 to 7, fragments 0 to 3 and 7 to 9 are skipped,
            // while 3 to 5 and 5 to 7 are tested.
            if (end <= from || start >= to)
                continue;
            if (!has(fragment.charFormat()))
                return false;
        }
    }
    // Also reached when the range holds no text fragment, such as a lone break between empty
    // paragraphs.
    return true;
}

// Common path of the formatting calls. The inner block ends the guard before change() goes out, so
// edits that a handler makes to the document are reported in their turn. change() is raised even
// when the merge alters nothing.
template <typename Merge> void RichTextDocument::editSelection(Merge merge)
{
    if (!m_document || !m_editable)
        return;
    {
        Guard guard(m_applying);
        QTextCursor cursor(m_document);
        // Bounded at use because the stored ends can outlast a shortened text: position 50 in a
        // text of 10 characters becomes 10.
        const int last = m_document->characterCount() - 1;
        cursor.setPosition(qBound(0, m_selectionStart, last));
        cursor.setPosition(qBound(0, m_selectionEnd, last), QTextCursor::KeepAnchor);
        merge(cursor);
    }
    Q_EMIT change();
}

void RichTextDocument::mergeIntoSelection(const QTextCharFormat &format)
{
    editSelection([&](QTextCursor &cursor) { cursor.mergeCharFormat(format); });
}

void RichTextDocument::mergeIntoSelection(const QTextBlockFormat &format)
{
    editSelection([&](QTextCursor &cursor) { cursor.mergeBlockFormat(format); });
}

void RichTextDocument::toggleBold()
{
    QTextCharFormat f;
    // A partly bold selection does not count as bold, so the first toggle makes all of it bold and
    // the second makes it normal.
    f.setFontWeight(selectionHas(QTextFormat::FontWeight) ? QFont::Normal : QFont::Bold);
    mergeIntoSelection(f);
}

void RichTextDocument::toggleItalic()
{
    QTextCharFormat f;
    f.setFontItalic(!selectionHas(QTextFormat::FontItalic));
    mergeIntoSelection(f);
}

void RichTextDocument::toggleUnderline()
{
    QTextCharFormat f;
    f.setFontUnderline(!selectionHas(QTextFormat::FontUnderline));
    mergeIntoSelection(f);
}

// Sets the given state instead of toggling, so repeated calls with the same value are harmless to
// the format.
void RichTextDocument::setLineThrough(bool on)
{
    QTextCharFormat f;
    f.setFontStrikeOut(on);
    mergeIntoSelection(f);
}

void RichTextDocument::setFontFamily(const QString &family)
{
    if (family.trimmed().isEmpty())
        return;
    QTextCharFormat f;
    f.setFontFamilies(QStringList{family.trimmed()});
    mergeIntoSelection(f);
}

void RichTextDocument::setFontSize(double size)
{
    // Both limits are allowed and are checked before rounding; sizes outside are ignored, not
    // clamped, and raise no change().
    if (!std::isfinite(size) || size < RichTextMarkup::kMinFontSize || size > RichTextMarkup::kMaxFontSize)
        return;
    QTextCharFormat f;
    // Stored as whole pixels: 16.5 becomes 17.
    f.setProperty(QTextFormat::FontPixelSize, int(std::lround(size)));
    mergeIntoSelection(f);
}

void RichTextDocument::setColor(const QColor &color)
{
    if (!color.isValid())
        return;
    QTextCharFormat f;
    f.setForeground(QColor(color.rgb())); // opaque: the markup has no alpha
    mergeIntoSelection(f);
}

void RichTextDocument::setAlignment(const QString &alignment)
{
    if (!m_document || !m_editable || alignment.isEmpty())
        return;
    QTextBlockFormat f;
    // AlignAbsolute keeps left and right physical; without it Qt swaps them in right-to-left
    // paragraphs.
    if (alignment == QLatin1String("left"))
        f.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    else if (alignment == QLatin1String("right"))
        f.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    else if (alignment == QLatin1String("center"))
        f.setAlignment(Qt::AlignHCenter);
    else if (alignment == QLatin1String("justify"))
        f.setAlignment(Qt::AlignJustify);
    else
        return;
    mergeIntoSelection(f);
}

void RichTextDocument::setDirection(const QString &direction)
{
    if (!m_document || !m_editable || direction.isEmpty())
        return;
    QTextBlockFormat f;
    if (direction == QLatin1String("rtl"))
        f.setLayoutDirection(Qt::RightToLeft);
    else if (direction == QLatin1String("ltr"))
        f.setLayoutDirection(Qt::LeftToRight);
    else
        return;
    // Reached only for a known direction, so an unknown one raises no change().
    mergeIntoSelection(f);
}

void RichTextDocument::applyPlainText(const QString &text)
{
    if (!m_document || !m_editable)
        return;
    const QString old = m_document->toPlainText();
    if (old == text)
        return;
    {
        Guard guard(m_applying);
        // Escaping keeps characters such as "<" in the typed text from being read as markup.
        if (old.isEmpty()) {
            RichTextMarkup::importMarkup(QStringLiteral("<span fontSize=\"16\">") + RichTextMarkup::escapeText(text) +
                                             QStringLiteral("</span>"),
                                         m_document);
        } else {
            // Replace only the middle that differs; the text around it keeps its formatting.
            int prefix = 0;
            // Plain-text indexes serve as document positions, a paragraph break counting as one
            // character. From "abcd" to "abXd" the prefix is 2 and the suffix 1, so only position
            // 2 to 3 is replaced by "X".
            const int common = qMin(old.size(), text.size());
            while (prefix < common && old.at(prefix) == text.at(prefix))
                ++prefix;
            int suffix = 0;
            // The limit keeps the suffix from overlapping the prefix: from "aa" to "aaa" the
            // prefix is 2 and the suffix stays 0, so one "a" is inserted at 2.
            while (suffix < common - prefix && old.at(old.size() - 1 - suffix) == text.at(text.size() - 1 - suffix))
                ++suffix;
            QTextCursor cursor(m_document);
            // The active end at the start, so the new text takes the format of the text before it.
            cursor.setPosition(old.size() - suffix);
            cursor.setPosition(prefix, QTextCursor::KeepAnchor);
            // insertText() removes the selected text first, so a pure deletion works with an empty
            // middle: "abcd" to "ad" selects 1 to 3 and inserts nothing.
            cursor.insertText(text.mid(prefix, text.size() - prefix - suffix));
        }
    }
    Q_EMIT change();
}

QString RichTextDocument::fontSizeLabel(double size)
{
    NumberFormatter formatter(QStringLiteral("fa_IR"));
    formatter.setFractionalDigits(0);
    formatter.setGroupingSeparator(QString());
    return formatter.format(size);
}

bool RichTextDocument::isMobile()
{
    // The match is case-sensitive.
    return RuntimeInfo::versionText().contains(QLatin1String("AND"));
}

int RichTextDocument::scaledTo240Dpi(int pixels, double dpi)
{
    // Written as a negation so that NaN is caught along with zero and negative values; the length
    // then stays unscaled.
    if (!(dpi > 0))
        return pixels;
    // 1080 pixels at 480 dpi give 540.
    return int(std::lround(pixels * 240.0 / dpi));
}

int RichTextDocument::getScreenWidth()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Gives 0 when there is no primary screen, so callers must be ready for that.
    return screen ? scaledTo240Dpi(screen->size().width(), screen->physicalDotsPerInchX()) : 0;
}

int RichTextDocument::getScreenHight()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Height uses the vertical density, which can differ from the horizontal one.
    return screen ? scaledTo240Dpi(screen->size().height(), screen->physicalDotsPerInchY()) : 0;
}
