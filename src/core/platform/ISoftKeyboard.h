#pragma once

#include <QObject>
#include <QRectF>

/// The phone's soft keyboard and the stage's turning, as the phone pop-ups see them: the
/// keyboard's rectangle in stage pixels, the density scale, and the shown and hidden reports with
/// whether the user caused them. The default follows Qt's input method, whose keyboard rectangle
/// is empty on a Linux desktop; tests install a fake.
class ISoftKeyboard : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /// The keyboard's rectangle in stage pixels; a null rectangle when there is none or it
    /// cannot be read.
    virtual QRectF rectangle() const = 0;
    /// Stage pixels per application unit; 1 when the platform gives none.
    virtual qreal densityScale() const { return 1; }

    /// The installed keyboard, or the one that follows Qt's input method.
    static ISoftKeyboard *instance();
    /// Installs keyboard (not owned); null restores Qt's.
    static void install(ISoftKeyboard *keyboard);

Q_SIGNALS:
    void shown(bool userCaused);
    void hidden(bool userCaused);
    /// The stage begins to turn; orientationChanged follows when it has turned.
    void orientationChanging();
    void orientationChanged();
};
