#pragma once

#include "presenter/whiteboard/vo/FramedShape.h"

#include <QString>
#include <memory>

class QTextDocument;

/// A text box. Its look lives in its markup (`text`); the six style fields travel with their
/// defaults. The box keeps its own tab and page: edits are filed there, whatever tab is current.
class Text : public FramedShape
{
public:
    Text() { type = 5; }
    std::shared_ptr<WhiteboardShape> clone() const override { return std::make_shared<Text>(*this); }
    QString text = QStringLiteral("");
    bool isFinal = false;
    quint32 textColour = 1;
    QString textFont = QStringLiteral("Tahoma");
    quint32 textFontSize = 12;
    bool textFontBold = false;
    bool textFontItalic = false;
    bool textFontUnderline = false;

    /// Where the box lives; never on the wire. -1 until the page is known.
    int whiteboardIndex = -1;
    int pageIndex = -1;

    QVariantMap toRecord() const override;
    /// The outline; once final, also the markup's text.
    void draw(QPainter &painter) const override;
    /// The outline alone, unless erased: what the page shows under the box's editor.
    void drawOutline(QPainter &painter) const;
    /// The characters of the markup without its tags; a text that is no markup is shown as it is.
    static QString plainTextOf(const QString &markup);

protected:
    bool fill(const QVariantMap &record) override;

private:
    // The markup laid out through the rich-text codec's whitelist, once per markup.
    mutable QString m_shownMarkup;
    mutable std::shared_ptr<QTextDocument> m_shown;
};
