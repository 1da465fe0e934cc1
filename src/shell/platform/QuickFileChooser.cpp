/*
 * Builds a file dialog from inline QML and hands the chosen path to a single callback. browse()
 * creates the dialog, stores the callback and the focused item, and connects the dialog's two
 * outcomes. Both slots end in finish(), which takes the callback out, drops the dialog, gives the
 * focus back and only then runs the callback. An empty path stands for every outcome without a
 * usable file.
 */
#include "shell/platform/QuickFileChooser.h"

#include "core/view/QuickWindows.h"
#include "shell/ShellLogging.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>

namespace {

const QByteArray kDialog = QByteArrayLiteral("import QtQuick\n"
                                             "import QtQuick.Dialogs\n"
                                             "FileDialog { fileMode: FileDialog.OpenFile }\n");

} // namespace

QuickFileChooser::QuickFileChooser(QQmlEngine *engine, QQuickWindow *window, QObject *parent)
    : QObject(parent), m_engine(engine), m_window(window)
{
}

QuickFileChooser::~QuickFileChooser()
{
    // Unregisters itself only, so another chooser installed in the meantime stays current.
    if (INativeFileChooser::current() == this)
        INativeFileChooser::install(nullptr);
    delete m_dialog;
}

QStringList QuickFileChooser::nameFilters(const QString &caption, const QString &filterPattern)
{
    QStringList patterns;
    // Caption "Slides" with "*.pdf; *.ppt" gives "Slides (*.pdf *.ppt)".
    for (const QString &p : filterPattern.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        patterns << p.trimmed();
    // One catch-all among the patterns makes the others pointless; the caption is then left out
    // too.
    if (patterns.isEmpty() || patterns.contains(QStringLiteral("*")) || patterns.contains(QStringLiteral("*.*")))
        return {QStringLiteral("*")};
    const QString label = caption.trimmed().isEmpty() ? QString() : caption.trimmed() + QLatin1Char(' ');
    return {label + QLatin1Char('(') + patterns.join(QLatin1Char(' ')) + QLatin1Char(')')};
}

void QuickFileChooser::browse(const QString &caption, const QString &filterPattern, Callback callback)
{
    if (m_dialog)
        finish(QString());
    QQmlComponent component(m_engine);
    component.setData(kDialog, QUrl(QStringLiteral("qrc:/ozo/shell/QuickFileChooser.qml")));
    QObject *dialog = QuickWindows::create(
        component, {{QStringLiteral("title"), caption},
                    {QStringLiteral("nameFilters"), nameFilters(caption, filterPattern)},
                    {QStringLiteral("parentWindow"), QVariant::fromValue<QWindow *>(m_window.data())}});
    // A failed creation answers like a cancelled choice, so the caller is not left waiting.
    if (!dialog) {
        qCWarning(lcShell) << "the file chooser could not be made";
        if (callback)
            callback(QString());
        return;
    }
    m_dialog = dialog;
    // Read before the dialog opens, since opening it can move the focus.
    m_focusBefore = m_window ? m_window->activeFocusItem() : nullptr;
    m_callback = std::move(callback);
    // The dialog is QML's: its signals are reached by their names.
    connect(dialog, SIGNAL(accepted()), this, SLOT(onAccepted()));
    connect(dialog, SIGNAL(rejected()), this, SLOT(onRejected()));
    QMetaObject::invokeMethod(dialog, "open");
}

void QuickFileChooser::onAccepted()
{
    const QUrl url = m_dialog ? m_dialog->property("selectedFile").toUrl() : QUrl();
    // Only a file of this machine can be read and sent.
    finish(url.isLocalFile() ? url.toLocalFile() : QString());
}

void QuickFileChooser::onRejected()
{
    finish(QString());
}

void QuickFileChooser::finish(const QString &file)
{
    // Emptied before the call, so a callback that starts another browse() does not have its new
    // request overwritten.
    Callback callback = std::move(m_callback);
    m_callback = {};
    if (QObject *dialog = m_dialog) {
        m_dialog = nullptr;
        // deleteLater() keeps the dialog alive while its own signal is still running;
        // disconnecting stops a late signal from ending the next request.
        dialog->disconnect(this);
        dialog->deleteLater();
        if (QQuickItem *item = m_focusBefore)
            item->forceActiveFocus();
        m_focusBefore = nullptr;
    }
    if (callback)
        callback(file);
}
