/*
 * Builds two phone pop-ups by the same steps: find the item to open over and its QML engine,
 * create the pop-up, open it modal, then tie its deletion to its leaving the screen. The file
 * browser also gets a list model and a panel inside its dialog. Both functions return null when
 * there is no engine or the pop-up could not be made.
 */
#include "shell/mobile/PhoneDialogs.h"

#include "core/view/QuickWindows.h"
#include "shell/ShellLogging.h"
#include "shell/mobile/filechooser.h"
#include "shell/mobile/myDialog.h"

#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

QQmlEngine *engineOver(QQuickItem *over)
{
    return over ? QuickWindows::engineFor(over) : nullptr;
}

/// A pop-up taken off the screen goes, whichever way it left.
void deleteWhenGone(mySkinablePopUp *popUp)
{
    // Should both signals fire, the second deleteLater does no harm: Qt deletes the object once.
    QObject::connect(popUp, &mySkinablePopUp::removed, popUp, &QObject::deleteLater);
    QObject::connect(popUp, &mySkinablePopUp::closed, popUp, &QObject::deleteLater);
    // The window may go first: it takes the pop-up with it.
    if (QQuickWindow *window = popUp->window())
        popUp->setParent(window);
}

} // namespace

namespace PhoneDialogs {

myDialog *openFileBrowser(bool packages, std::function<void(const QString &file)> chosen, QQuickItem *over)
{
    if (!over)
        over = QuickWindows::topLevelItem();
    QQmlEngine *engine = engineOver(over);
    if (!engine) {
        qCWarning(lcShellView) << "no window to show the file browser over";
        return nullptr;
    }
    auto *dialog = QuickWindows::open<myDialog>(engine, QUrl(FILE_BROWSER_DIALOG_URL));
    if (!dialog)
        return nullptr;
    // The dialog is the parent, so the model is deleted together with it.
    auto *browser = new filechooser(dialog);
    browser->setTypeOfflineClass(packages);
    browser->setDialog(dialog);
    dialog->open(over, true);
    // Comes after open, because an item has a window only once it stands in a scene; earlier, the
    // hand-over to the window would be skipped.
    deleteWhenGone(dialog);
    auto *panel = QuickWindows::open<QQuickItem>(engine, QUrl(FILE_BROWSER_PANEL_URL),
                                                 {{QStringLiteral("browser"), QVariant::fromValue(browser)}});
    if (panel) {
        // The object parent deletes the panel with the dialog; the visual parent places it in the
        // main group.
        panel->setParent(dialog);
        panel->setParentItem(dialog->mainGroup());
    }
    // Comes after the type is set: the folder is listed with the filter of that moment, and
    // setting the type later does not list it again.
    browser->init();
    QObject::connect(browser, &filechooser::fileSelected, dialog, [chosen](const QString &file) {
        if (chosen)
            chosen(file);
    });
    return dialog;
}

mySkinablePopUp *showRunningSessions(const QVariantList &rows, QQuickItem *over)
{
    if (!over)
        over = QuickWindows::topLevelItem();
    QQmlEngine *engine = engineOver(over);
    if (!engine) {
        qCWarning(lcShellView) << "no window to show the running sessions over";
        return nullptr;
    }
    auto *list =
        QuickWindows::open<mySkinablePopUp>(engine, QUrl(SESSIONS_WINDOW_URL), {{QStringLiteral("classList"), rows}});
    if (!list)
        return nullptr;
    // In place of its default of the application's width; a write through QML drops that binding.
    QQmlProperty::write(list, QStringLiteral("width"), 600);
    QQmlProperty::write(list, QStringLiteral("height"), 400);
    list->open(over, true);
    deleteWhenGone(list);
    return list;
}

} // namespace PhoneDialogs
