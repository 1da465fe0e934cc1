/*
 * Passes every call on unchanged to the RichTextDocument function of the same name, so that QML
 * views reach them through one singleton.
 */
#include "widget/model/RichTextTools.h"

#include "widget/model/RichTextDocument.h"

QString RichTextTools::fontSizeLabel(double size) const
{
    return RichTextDocument::fontSizeLabel(size);
}

bool RichTextTools::isMobile() const
{
    return RichTextDocument::isMobile();
}

int RichTextTools::getScreenWidth() const
{
    return RichTextDocument::getScreenWidth();
}

int RichTextTools::getScreenHight() const
{
    return RichTextDocument::getScreenHight();
}
