/*
 * Gives QML access to the SkinRules functions, which work from the arguments alone; only onDark()
 * keeps state, a cache of picture addresses. The check box's box, label and size calls each work
 * out the placement anew, so they agree only when QML passes all of them the same placement, gap
 * and box size.
 */
#include "skins/SkinLayout.h"

#include "skins/SkinRules.h"

#include <QFile>

qreal SkinLayout::heldRadius(qreal held, const QVariant &style) const
{
    // The caller must store the result and pass it back as held next time; nothing is remembered
    // here.
    return SkinRules::cornerRadius(held, style).held;
}

QString SkinLayout::buttonState(bool enabled, bool pressed, bool hovered, bool selected) const
{
    return SkinRules::buttonState(enabled, pressed, hovered, selected);
}

QRectF SkinLayout::checkBoxBox(const QVariant &labelPlacement, const QVariant &gap, const QSizeF &control,
                               const QSizeF &box, bool mirrored) const
{
    const auto placement = SkinRules::checkBoxPlacement(labelPlacement, gap, box);
    return SkinRules::resolve(placement.box, control, box, mirrored);
}

QRectF SkinLayout::checkBoxLabel(const QVariant &labelPlacement, const QVariant &gap, const QSizeF &control,
                                 const QSizeF &box, const QSizeF &label, bool mirrored) const
{
    const auto placement = SkinRules::checkBoxPlacement(labelPlacement, gap, box);
    return SkinRules::resolve(placement.label, control, label, mirrored);
}

QSizeF SkinLayout::checkBoxSize(const QVariant &labelPlacement, const QVariant &gap, const QSizeF &box,
                                const QSizeF &label) const
{
    const auto placement = SkinRules::checkBoxPlacement(labelPlacement, gap, box);
    // The 6 covers the label's insets of 3 above and below. A 14 by 14 box, gap 5 and a 40 by 16
    // label ask for 59 by 22.
    if (placement.placement == QLatin1String("right") || placement.placement == QLatin1String("left"))
        return {box.width() + placement.gap + label.width(), std::max(box.height(), label.height() + 6)};
    // Stacked, the same parts ask for 40 by 35.
    return {std::max(box.width(), label.width()), box.height() + placement.gap + label.height()};
}

QRectF SkinLayout::textRect(const QSizeF &size, qreal left, qreal right, qreal top, qreal bottom) const
{
    return SkinRules::textInputLayout(size, {left, right, top, bottom}, 0).text;
}

QRectF SkinLayout::promptRect(const QSizeF &size, qreal left, qreal right, qreal top, qreal bottom,
                              qreal promptHeight) const
{
    return SkinRules::textInputLayout(size, {left, right, top, bottom}, promptHeight).prompt;
}

QUrl SkinLayout::onDark(const QUrl &source) const
{
    if (source.scheme() != QLatin1String("qrc"))
        return source;
    // Pictures without a dark variant are cached as themselves, so the resource lookup runs once
    // per address.
    const auto known = m_dark.constFind(source);
    if (known != m_dark.constEnd())
        return *known;
    const QString path = source.path();
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    QUrl dark = source;
    if (slash >= 0) {
        // "/a/b.png" becomes "/a/dark/b.png"; QFile needs the ":" prefix where the address has
        // "qrc".
        const QString darkPath = path.left(slash + 1) + QStringLiteral("dark/") + path.mid(slash + 1);
        if (QFile::exists(QLatin1Char(':') + darkPath))
            dark.setPath(darkPath);
    }
    m_dark.insert(source, dark);
    return dark;
}
