/*
 * Computes the skins' geometry and state names without keeping any state. For a check box,
 * checkBoxPlacement() turns the styles into edge and centre constraints, and resolve() turns one
 * part's constraints into a rectangle. resolve() treats the two axes separately through axis() and
 * mirrors last, so constraints are always written for left-to-right layout.
 */
#include "skins/SkinRules.h"

#include <cmath>

namespace SkinRules {

CornerRadius cornerRadius(qreal held, const QVariant &style)
{
    bool ok = false;
    const qreal wanted = style.isValid() ? style.toDouble(&ok) : 0;
    // An unset style leaves ok false and ends here as well. A repeated value is not applied again:
    // held 2 with style 6 gives 6 and true, the next call 6 and false.
    if (!ok || !std::isfinite(wanted) || wanted < 0 || wanted == held)
        return {held, false};
    return {wanted, true};
}

CheckBoxPlacement checkBoxPlacement(const QVariant &labelPlacement, const QVariant &gap, const QSizeF &boxSize)
{
    CheckBoxPlacement out;
    bool ok = false;
    // Only an unset or unreadable gap falls back to 5; an explicit 0 is kept.
    const int g = gap.isValid() ? gap.toInt(&ok) : 0;
    out.gap = ok ? g : 5;

    // Case does not matter, and any unknown name means "right".
    const QString wanted = labelPlacement.toString().toLower();
    if (wanted == QLatin1String("bottom") || wanted == QLatin1String("left") || wanted == QLatin1String("top"))
        out.placement = wanted;
    else
        out.placement = QStringLiteral("right");

    const qreal w = boxSize.width();
    const qreal h = boxSize.height();
    Constraints &l = out.label;
    Constraints &b = out.box;
    if (out.placement == QLatin1String("right") || out.placement == QLatin1String("left")) {
        // The edges set the label's height and the centre its position: in a control 22 high the
        // label is 22 - 6 = 16 high and stands at (22 - 16) / 2 + 2 = 5.
        l.verticalCenter = Constraint::set(2);
        l.top = Constraint::set(3);
        l.bottom = Constraint::set(3);
        l.horizontalCenter = Constraint::clear();
        b.verticalCenter = Constraint::set(0);
        b.horizontalCenter = Constraint::clear();
        if (out.placement == QLatin1String("right")) {
            // With a box 14 wide and a gap of 5 the label starts at 19 and runs to the control's
            // right edge.
            l.left = Constraint::set(w + out.gap);
            l.right = Constraint::set(0);
            b.left = Constraint::set(0);
            b.right = Constraint::clear();
        } else {
            l.left = Constraint::set(0);
            l.right = Constraint::set(w + out.gap);
            b.right = Constraint::set(0);
            b.left = Constraint::clear();
        }
    } else {
        // Stacked, the label spans the full width, while the box has only a centre and so keeps
        // its own width.
        l.horizontalCenter = Constraint::set(0);
        l.left = Constraint::set(0);
        l.right = Constraint::set(0);
        l.verticalCenter = Constraint::clear();
        b.horizontalCenter = Constraint::set(0);
        b.verticalCenter = Constraint::clear();
        if (out.placement == QLatin1String("bottom")) {
            l.top = Constraint::set(h + out.gap);
            l.bottom = Constraint::set(0);
            b.top = Constraint::set(0);
            b.bottom = Constraint::clear();
        } else {
            l.top = Constraint::set(0);
            l.bottom = Constraint::set(h + out.gap);
            b.bottom = Constraint::set(0);
            b.top = Constraint::clear();
        }
    }
    return out;
}

namespace {

/// One axis of resolve(): low and high edges, the centre offset, the container's and the part's
/// extent; gives the position and the extent.
std::pair<qreal, qreal> axis(const Constraint &low, const Constraint &high, const Constraint &centre, qreal room,
                             qreal preferred)
{
    // Keep and Clear both count as unset here.
    const bool lowSet = low.kind == Constraint::Set;
    const bool highSet = high.kind == Constraint::Set;
    qreal extent = preferred;
    // Two edges override the preferred extent; a container too small for them gives 0, not a
    // negative extent.
    if (lowSet && highSet)
        extent = std::max<qreal>(0, room - low.value - high.value);
    if (centre.kind == Constraint::Set) {
        // Two edges bound the part but do not move it off its centre.
        return {(room - extent) / 2 + centre.value, extent};
    }
    if (lowSet)
        return {low.value, extent};
    // Room 100, high edge 10 and extent 20 give position 70.
    if (highSet)
        return {room - high.value - extent, extent};
    return {0, extent};
}

} // namespace

QRectF resolve(const Constraints &c, const QSizeF &container, const QSizeF &preferred, bool mirrored)
{
    const auto [x, w] = axis(c.left, c.right, c.horizontalCenter, container.width(), preferred.width());
    const auto [y, h] = axis(c.top, c.bottom, c.verticalCenter, container.height(), preferred.height());
    // Only x is flipped: in a width of 59, a label at 19 that is 40 wide moves to 0.
    const qreal placedX = mirrored ? container.width() - x - w : x;
    return {placedX, y, w, h};
}

TextInputLayout textInputLayout(const QSizeF &size, const Padding &padding, qreal promptHeight)
{
    const qreal width = std::max<qreal>(0, size.width() - padding.left - padding.right);
    const qreal height = std::max<qreal>(0, size.height() - padding.top - padding.bottom);
    TextInputLayout out;
    // The editable text stands at the top edge, not below paddingTop.
    out.text = QRectF(padding.left, 0, width, height);
    // Halves round upward, negative ones too (-2.5 gives -2).
    const qreal promptY = std::floor(0.5 * (height - promptHeight) + 0.5) + padding.top;
    // The prompt's height is not cut to the area. Size 30 high with paddings of 5 leaves 20; a
    // prompt 25 high gives -2, plus 5, so y is 3.
    out.prompt = QRectF(padding.left, promptY, width, promptHeight);
    return out;
}

QString buttonState(bool enabled, bool pressed, bool hovered, bool selected)
{
    // The order is the precedence: disabled hides a press, and a press hides hovering. Selection
    // is added to whichever state wins, as in "disabledAndSelected".
    QString state;
    if (!enabled)
        state = QStringLiteral("disabled");
    else if (pressed)
        state = QStringLiteral("down");
    else if (hovered)
        state = QStringLiteral("over");
    else
        state = QStringLiteral("up");
    if (selected)
        state += QStringLiteral("AndSelected");
    return state;
}

} // namespace SkinRules
