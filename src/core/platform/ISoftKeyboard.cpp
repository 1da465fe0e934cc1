#include "core/platform/ISoftKeyboard.h"

#include "core/util/HookSlot.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QPointer>

namespace {

/// Qt's input method: its keyboard rectangle and visibility. Qt does not tell whether the user
/// hid the keyboard, so a hide counts as the user's when no text field has the focus any more.
class InputMethodKeyboard : public ISoftKeyboard
{
public:
    InputMethodKeyboard()
    {
        QInputMethod *method = QGuiApplication::inputMethod();
        if (!method)
            return;
        connect(method, &QInputMethod::visibleChanged, this, [this, method] {
            if (method->isVisible())
                Q_EMIT shown(true);
            else
                Q_EMIT hidden(!QGuiApplication::focusObject());
        });
    }
    QRectF rectangle() const override
    {
        QInputMethod *method = QGuiApplication::inputMethod();
        return method && method->isVisible() ? method->keyboardRectangle() : QRectF();
    }
};

QPointer<ISoftKeyboard> &installed()
{
    static HookSlot<QPointer<ISoftKeyboard>> slot;
    return slot.value();
}

} // namespace

ISoftKeyboard *ISoftKeyboard::instance()
{
    if (installed())
        return installed();
    static InputMethodKeyboard *qtKeyboard = new InputMethodKeyboard;
    return qtKeyboard;
}

void ISoftKeyboard::install(ISoftKeyboard *keyboard)
{
    installed() = keyboard;
}
