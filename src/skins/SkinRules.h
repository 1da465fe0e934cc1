#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariant>

/// The layout rules of the control skins, as pure functions: the held corner radius of the
/// buttons and stepper arrows, the check box's label placement and the text inputs' layout.
namespace SkinRules {

/// The radius a button skin holds when it is made.
inline constexpr qreal INITIAL_CORNER_RADIUS = 2;

/// What a skin does with its style "cornerRadius" at a display update.
struct CornerRadius
{
    /// The radius the skin holds afterwards.
    qreal held = INITIAL_CORNER_RADIUS;
    /// Whether shadow and fill take it now; false leaves their own corners untouched.
    bool applied = false;
};

/// held: the radius held so far; style: the style's value (unset or not a number keeps held).
CornerRadius cornerRadius(qreal held, const QVariant &style);

/// One layout constraint of a part: left as it is, removed, or set to a value.
struct Constraint
{
    enum Kind
    {
        Keep,
        Clear,
        Set
    };
    Kind kind = Keep;
    qreal value = 0;

    static Constraint clear() { return {Clear, 0}; }
    static Constraint set(qreal v) { return {Set, v}; }
    bool operator==(const Constraint &o) const { return kind == o.kind && (kind != Set || value == o.value); }
};

/// The constraints of one part, as a container lays out its children.
struct Constraints
{
    Constraint verticalCenter, horizontalCenter, top, bottom, left, right;
};

/// The check box's label and box constraints for its styles.
struct CheckBoxPlacement
{
    /// "right", "left", "bottom" or "top".
    QString placement;
    int gap = 5;
    Constraints label;
    Constraints box;
};

/// labelPlacement and gap: the styles' values (unset: an invalid QVariant); boxSize: the box's.
CheckBoxPlacement checkBoxPlacement(const QVariant &labelPlacement, const QVariant &gap, const QSizeF &boxSize);

/// Where a part stands in a container of that size, from its constraints and its own preferred
/// size. A centre wins over the edges for the position; two edges set the extent. mirrored
/// flips the result for right-to-left text.
QRectF resolve(const Constraints &c, const QSizeF &container, const QSizeF &preferred, bool mirrored = false);

/// The text input's paddings.
struct Padding
{
    qreal left = 0, right = 0, top = 0, bottom = 0;
};

/// Where the editable text and the prompt of a text input stand.
struct TextInputLayout
{
    QRectF text;
    QRectF prompt;
};

/// size: the skin's; promptHeight: the prompt's preferred height.
TextInputLayout textInputLayout(const QSizeF &size, const Padding &padding, qreal promptHeight);

/// The view state of a push or toggle button skin: "up", "over", "down", "disabled", and for a
/// selected toggle the same names ending in "AndSelected".
QString buttonState(bool enabled, bool pressed, bool hovered, bool selected);

} // namespace SkinRules
