/*
 * Builds the relative file names of slides and checks the document name first, giving nothing
 * instead of a name that fails.
 */
#include "presenter/whiteboard/view/SlidePaths.h"

#include <QRegularExpression>
#include <QStringList>

namespace slidepaths {

bool isSafeDocumentName(const QString &name)
{
    if (name.trimmed().isEmpty())
        return false;
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return false;
    }
    QString normalized = name;
    // Backslashes count as separators, so "a\..\b" is split and refused just like "a/../b".
    normalized.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Absolute names, on this system or on another.
    if (normalized.startsWith(QLatin1Char('/')))
        return false;
    // A scheme or a drive in front ("http:", "file:", "C:").
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.\\-]*:"));
    // Only a colon before the first slash counts: "C:/x" is refused, while "a/b:c" passes because
    // the pattern does not match a slash.
    if (scheme.match(normalized).hasMatch())
        return false;
    const QStringList segments = normalized.split(QLatin1Char('/'));
    for (const QString &s : segments) {
        // Empty segments come from doubled or trailing slashes, as in "a//b" or "a/".
        if (s.isEmpty() || s == QLatin1String(".") || s == QLatin1String(".."))
            return false;
    }
    return true;
}

std::optional<QString> simpleSlideFile(const QString &document, int page)
{
    if (page < 1 || !isSafeDocumentName(document))
        return std::nullopt;
    return document + QStringLiteral("/slide-") + QString::number(page) + SLIDE_EXTENSION;
}

std::optional<QString> animatedFile(const QString &document)
{
    if (!isSafeDocumentName(document))
        return std::nullopt;
    return document + SLIDE_EXTENSION;
}

} // namespace slidepaths
