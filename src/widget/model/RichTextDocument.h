#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQuickTextDocument>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QtQml/qqmlregistration.h>

/// The rich-text editor's document side: holds the text area's QTextDocument, imports and exports
/// its markup, applies the formatting bar's changes to the selection, and raises change() after
/// every change a user made (typing, deleting, pasting, a format change, the phone's pop-up), never
/// after content set from outside.
class RichTextDocument : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickTextDocument *textDocument READ textDocument WRITE setTextDocument NOTIFY textDocumentChanged)
    Q_PROPERTY(int selectionStart READ selectionStart WRITE setSelectionStart NOTIFY selectionChanged)
    Q_PROPERTY(int selectionEnd READ selectionEnd WRITE setSelectionEnd NOTIFY selectionChanged)
    Q_PROPERTY(bool editable READ editable WRITE setEditable NOTIFY editableChanged)

public:
    explicit RichTextDocument(QObject *parent = nullptr);
    ~RichTextDocument() override;

    QQuickTextDocument *textDocument() const { return m_quickDocument; }
    void setTextDocument(QQuickTextDocument *document);
    /// For tests and views without a text area: works on a document of its own.
    void setDocument(QTextDocument *document);
    QTextDocument *document() const { return m_document; }

    int selectionStart() const { return m_selectionStart; }
    void setSelectionStart(int position);
    int selectionEnd() const { return m_selectionEnd; }
    void setSelectionEnd(int position);
    void setSelection(int start, int end);
    bool editable() const { return m_editable; }
    void setEditable(bool editable);

    /// Shows markup from elsewhere: replaces the content only when its export differs from the
    /// markup, so the caret and selection of a typing user survive the return of his own write.
    /// Returns whether the content was replaced. Raises no change().
    Q_INVOKABLE bool setMarkup(const QString &markup);
    Q_INVOKABLE QString markup() const;
    Q_INVOKABLE QString plainText() const;

    Q_INVOKABLE void toggleBold();
    Q_INVOKABLE void toggleItalic();
    Q_INVOKABLE void toggleUnderline();
    Q_INVOKABLE void setLineThrough(bool on);
    Q_INVOKABLE void setFontFamily(const QString &family);
    Q_INVOKABLE void setFontSize(double size);
    Q_INVOKABLE void setColor(const QColor &color);
    /// "left", "center", "right" or "justify"; an empty text (no item chosen) changes nothing.
    Q_INVOKABLE void setAlignment(const QString &alignment);
    /// "ltr" or "rtl"; an empty text (no item chosen) changes nothing.
    Q_INVOKABLE void setDirection(const QString &direction);

    /// The phone's plain-text pop-up: the text as it now stands. Only the part that differs from the
    /// document's plain text is replaced, so the formatting of the rest is kept; an unchanged text
    /// changes nothing. A document without text takes one span of size 16.
    Q_INVOKABLE void applyPlainText(const QString &text);

    /// Whether the selection is bold, italic or underlined throughout.
    bool selectionHas(QTextFormat::Property property) const;

    /// The label of a size in the size list: Persian digits, no grouping, no fraction.
    Q_INVOKABLE static QString fontSizeLabel(double size);
    /// The editor takes its text through the pop-up: Android only (iOS behaves as the desktop).
    Q_INVOKABLE static bool isMobile();
    /// A length in pixels in the units of a 240-dpi screen.
    static int scaledTo240Dpi(int pixels, double dpi);
    Q_INVOKABLE static int getScreenWidth();
    Q_INVOKABLE static int getScreenHight();

Q_SIGNALS:
    void textDocumentChanged();
    void selectionChanged();
    void editableChanged();
    /// A user changed the content.
    void change();

private:
    void watch(QTextDocument *document);
    void onContentsChange(int position, int removed, int added);
    /// Merges a character format into the selection and raises one change.
    void mergeIntoSelection(const QTextCharFormat &format);
    /// Merges a paragraph format into the paragraphs of the selection and raises one change.
    void mergeIntoSelection(const QTextBlockFormat &format);
    /// Applies one merge to a cursor over the selection, as this document's own edit.
    template <typename Merge> void editSelection(Merge merge);

    QPointer<QQuickTextDocument> m_quickDocument;
    QPointer<QTextDocument> m_document;
    QMetaObject::Connection m_contentsWatch;
    int m_selectionStart = 0;
    int m_selectionEnd = 0;
    bool m_editable = true;
    int m_applying = 0;
};
