#pragma once

#include <QString>

class QTextDocument;

/// The rich-text markup that notes and text boxes travel in, to and from a QTextDocument.
///
/// A flow root holds paragraphs (`p`: direction, textAlign) of spans (`span`: color, fontFamily,
/// fontSize, fontWeight, fontStyle, textDecoration, lineThrough) and line breaks (`br`). Markup
/// comes from other participants and from recordings, so import keeps only that whitelist: links
/// keep their text and lose their target, images, scripts and every other element are dropped
/// with their content, attribute values are checked, and nothing is ever fetched. Export writes a
/// canonical form, so a document that went through import once exports to the same text again.
class RichTextMarkup
{
public:
    /// Markup longer than this (in UTF-16 code units) is refused whole.
    static constexpr int kMaxMarkupChars = 4 * 1024 * 1024;
    /// At most this much text is imported; the rest is dropped.
    static constexpr int kMaxTextChars = 256 * 1024;
    static constexpr double kMinFontSize = 1;
    static constexpr double kMaxFontSize = 200;
    /// The markup's namespace, which readers of the markup require on the flow root.
    static inline const QString NAMESPACE = QStringLiteral("http://ns.adobe.com/textLayout/2008");
    /// The opening flow root that every export writes.
    static inline const QString FLOW_ROOT =
        QStringLiteral("<TextFlow version=\"3.0.0\" whiteSpaceCollapse=\"preserve\" xmlns=\"") + NAMESPACE +
        QStringLiteral("\">");
    /// The typeface embedded in every client, written with its embedded lookup.
    static inline const QString EMBEDDED_FONT = QStringLiteral("BBCNassim");

    /// Replaces the document's content with the markup. A flow root is added when the markup has
    /// none (a bare span or paragraph). Returns false when the markup was refused or not
    /// well-formed; the document then holds what was read before the fault (empty when refused).
    static bool importMarkup(const QString &markup, QTextDocument *document);
    /// The document's content as canonical markup. Font sizes are pixels, as the markup counts them.
    static QString exportMarkup(const QTextDocument *document);
    /// The markup reduced to the whitelist, in canonical form: import into a scratch document and
    /// export. An empty or unset markup stays as it is.
    static QString sanitize(const QString &markup);
    /// The one-paragraph form a phone writes its plain text in: right to left, black, the embedded
    /// typeface at 16 pixels, every other paragraph and span attribute at the markup's default.
    static QString phoneTemplate(const QString &plainText);
    /// Ampersand, less-than and greater-than as character references.
    static QString escapeText(const QString &text);
};
