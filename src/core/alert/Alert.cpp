/*
 * Shows a message box and reports its answer. show() fills the box and picks its buttons from the
 * flags, then hands it to the presenter if one is set, or else parents it to an item and opens the
 * QML view. press() takes one answer, emits closed(), calls the handler and ends in remove(),
 * which closes the view and deletes the box later.
 */
#include "core/alert/Alert.h"

#include "core/CoreLogging.h"
#include "core/alert/IAlertLanguage.h"
#include "core/model/GlobalModel.h"
#include "core/util/HookSlot.h"
#include "core/view/QuickWindows.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>

#include <exception>

static const QString kViewUrl = QStringLiteral("qrc:/qt/qml/Ozo/Core/alert/AlertBox.qml");

// The box shown last; not owned (its parent item, or whoever the presenter gave it to, has it).
static QPointer<Alert> &lastBox()
{
    // The QPointer turns null when the box is deleted, so instance() then returns null instead of
    // a stale pointer.
    static HookSlot<QPointer<Alert>> box;
    return box.value();
}

static Alert::Presenter &presenter()
{
    static HookSlot<Alert::Presenter> p;
    return p.value();
}

Alert::Alert() : m_lang(ILanguage::create<IAlertLanguage, EnglishAlert, PersianAlert>(GlobalModel::language())) {}

Alert::~Alert()
{
    // The view goes first: its bindings read the box, and would be run again against a box
    // already on its way out.
    delete m_view.data();
}

Alert *Alert::show(const QString &message, const QString &title, uint flags, QQuickItem *parent,
                   CloseHandler closeHandler, const QUrl &icon, int reserved, const QString &yesLabel,
                   const QString &noLabel, const QString &okLabel, const QString &cancelLabel)
{
    Q_UNUSED(reserved)
    auto *box = new Alert;
    // Recorded before the box is shown, so instance() finds it even if no window is available.
    lastBox() = box;
    box->m_message = message;
    box->m_title = title;
    box->m_icon = icon;
    box->m_flags = flags;
    box->m_closeHandler = std::move(closeHandler);
    box->buildButtons(yesLabel, noLabel, okLabel, cancelLabel);

    // A presenter receives the box complete with texts and buttons, but with no parent and no
    // view.
    if (presenter()) {
        presenter()(box);
        return box;
    }
    if (!parent)
        parent = QuickWindows::topLevelItem();
    if (!parent) {
        qCWarning(lcAlert).noquote() << "no window to show the message box:" << title << message;
        return box;
    }
    // The box goes when its parent does, so one that is never answered is not left behind.
    box->setParent(parent);
    box->createView(parent);
    return box;
}

Alert *Alert::instance()
{
    return lastBox();
}

void Alert::setPresenter(Presenter p)
{
    presenter() = std::move(p);
}

void Alert::setMessage(const QString &message)
{
    if (m_message == message)
        return;
    m_message = message;
    Q_EMIT messageChanged();
}

bool Alert::rightToLeft() const
{
    return m_lang->DIRECTION() == QLatin1String("rtl");
}

QString Alert::viewState() const
{
    return m_icon.isEmpty() ? QStringLiteral("iconless_state") : QStringLiteral("icon_state");
}

void Alert::buildButtons(const QString &yesLabel, const QString &noLabel, const QString &okLabel,
                         const QString &cancelLabel)
{
    // This array fixes the order of the buttons, whatever the flags' values: YES | OK gives OK
    // first, then YES. An empty label falls back to the language's own text.
    const struct
    {
        uint flag;
        QString label;
    } order[] = {
        {OK, okLabel.isEmpty() ? m_lang->OK() : okLabel},
        {CANCEL, cancelLabel.isEmpty() ? m_lang->CANCEL() : cancelLabel},
        {YES, yesLabel.isEmpty() ? m_lang->YES() : yesLabel},
        {NO, noLabel.isEmpty() ? m_lang->NO() : noLabel},
    };
    m_buttons.clear();
    for (const auto &button : order) {
        if (m_flags & button.flag)
            m_buttons.append(
                QVariantMap{{QStringLiteral("flag"), button.flag}, {QStringLiteral("label"), button.label}});
    }
}

void Alert::createView(QQuickItem *parent)
{
    QQmlEngine *engine = QuickWindows::engineFor(parent);
    if (!engine) {
        qCWarning(lcAlert).noquote() << "no QML engine behind the window; message box not shown:" << m_title
                                     << m_message;
        return;
    }
    QObject *view = QuickWindows::open(
        engine, QUrl(kViewUrl),
        {{QStringLiteral("box"), QVariant::fromValue(this)}, {QStringLiteral("parent"), QVariant::fromValue(parent)}},
        qmlContext(parent), this);
    if (!view)
        return;
    m_view = view;
    // Called by name, because the view is known here only as a QObject.
    QMetaObject::invokeMethod(view, "open");
}

void Alert::press(uint flag)
{
    if (m_closing || m_removed)
        return;
    bool isButton = false;
    // Compared with each button's whole flag, so a combined value such as OK | CANCEL is refused,
    // where a bit test against m_flags would let it through.
    for (const QVariant &button : std::as_const(m_buttons))
        isButton = isButton || button.toMap().value(QStringLiteral("flag")).toUInt() == flag;
    if (!isButton) {
        qCWarning(lcAlert) << "press of a button the box does not have:" << flag;
        return;
    }
    // Marked before the handler runs, so a handler that presses again does not close the box twice.
    m_closing = true;
    Q_EMIT closed(flag);
    if (m_closeHandler) {
        // Qt does not support exceptions passing through its event handling, and remove() has to
        // run even when the handler fails.
        try {
            m_closeHandler(flag);
        } catch (const std::exception &e) {
            qCWarning(lcAlert) << "message box close handler failed:" << e.what();
        } catch (...) {
            qCWarning(lcAlert) << "message box close handler failed";
        }
    }
    remove();
}

void Alert::remove()
{
    // A box can be removed directly or at the end of press(); the flag lets the view be closed and
    // the deletion be queued once.
    if (m_removed)
        return;
    m_removed = true;
    // There is no view when a presenter took the box or when none could be opened.
    if (m_view)
        QMetaObject::invokeMethod(m_view, "close");
    // Deferred, since the call can come from inside the box's own signal or handler, and press()
    // is then still running on this object.
    deleteLater();
}
