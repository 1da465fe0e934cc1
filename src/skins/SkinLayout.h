#pragma once

#include <QHash>
#include <QObject>
#include <QRectF>
#include <QSizeF>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

/// The skins' layout rules and picture choices for their QML: thin calls into SkinRules, and the
/// light-stroked variant of a bundled theme picture for the skins' dark fills.
class SkinLayout : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit SkinLayout(QObject *parent = nullptr) : QObject(parent) {}
    static SkinLayout *create(QQmlEngine *, QJSEngine *) { return new SkinLayout; }

    /// The radius held after a display update with that style value.
    Q_INVOKABLE qreal heldRadius(qreal held, const QVariant &style) const;
    Q_INVOKABLE QString buttonState(bool enabled, bool pressed, bool hovered, bool selected) const;
    /// The check box's box and label rectangles in a control of that size.
    Q_INVOKABLE QRectF checkBoxBox(const QVariant &labelPlacement, const QVariant &gap, const QSizeF &control,
                                   const QSizeF &box, bool mirrored) const;
    Q_INVOKABLE QRectF checkBoxLabel(const QVariant &labelPlacement, const QVariant &gap, const QSizeF &control,
                                     const QSizeF &box, const QSizeF &label, bool mirrored) const;
    /// The size a check box asks for around its box and label.
    Q_INVOKABLE QSizeF checkBoxSize(const QVariant &labelPlacement, const QVariant &gap, const QSizeF &box,
                                    const QSizeF &label) const;
    Q_INVOKABLE QRectF textRect(const QSizeF &size, qreal left, qreal right, qreal top, qreal bottom) const;
    Q_INVOKABLE QRectF promptRect(const QSizeF &size, qreal left, qreal right, qreal top, qreal bottom,
                                  qreal promptHeight) const;
    /// Whether the text reads right to left (by its first strong letter).
    Q_INVOKABLE bool rightToLeft(const QString &text) const { return text.isRightToLeft(); }
    /// The picture to show on a dark fill: the bundled "dark/" variant beside it, else the same.
    Q_INVOKABLE QUrl onDark(const QUrl &source) const;

private:
    mutable QHash<QUrl, QUrl> m_dark;
};
