/*
 * Wraps an area's content item in a skinned pop-up and shows it modal. Opening finds a window and
 * an engine, fits the size, hands the content to the pop-up and connects the signals before the
 * pop-up appears. The returned item is the handle for closing or removing it later; an item of
 * another type is ignored there.
 */
#include "shell/mobile/ShellPhonePopUpLayer.h"

#include "core/view/QuickWindows.h"
#include "shell/ShellLogging.h"
#include "shell/mobile/mySkinablePopUp.h"

#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>

QQuickItem *ShellPhonePopUpLayer::open(QQuickItem *content, const QString &skin, const QSizeF &size)
{
    QQuickItem *over = content->window() ? content->window()->contentItem() : QuickWindows::topLevelItem();
    // Null for an item that was not made in a QML context; the engine of the item below then
    // serves.
    QQmlEngine *engine = qmlEngine(content);
    if (!engine && over)
        engine = QuickWindows::engineFor(over);
    if (!over || !engine) {
        qCWarning(lcShellView) << "no window to open the pop-up" << content->objectName() << "over";
        return nullptr;
    }
    auto *popUp =
        QuickWindows::open<mySkinablePopUp>(engine, QUrl(AREA_POP_UP_URL), {{QStringLiteral("skinName"), skin}});
    if (!popUp)
        return nullptr;
    // At most that size, inside a window that is smaller.
    const qreal width = std::min(size.width(), std::max<qreal>(0, over->width() - WINDOW_MARGIN));
    // A 600 by 400 pop-up over a 360 by 640 window becomes 340 by 400. The inner maximum keeps the
    // size from going negative in a window smaller than the margin.
    const qreal height = std::min(size.height(), std::max<qreal>(0, over->height() - WINDOW_MARGIN));
    QQmlProperty::write(popUp, QStringLiteral("width"), width);
    QQmlProperty::write(popUp, QStringLiteral("height"), height);

    QQuickItem *group = popUp->contentGroup();
    // The pop-up owns its content from now on, whoever made it.
    QQmlEngine::setObjectOwnership(content, QQmlEngine::CppOwnership);
    // Deleting the pop-up now deletes the content too, and the ownership set above keeps the
    // JavaScript garbage collector from doing so earlier.
    content->setParent(popUp);
    content->setParentItem(group);
    QQmlProperty::write(content, QStringLiteral("anchors.fill"), QVariant::fromValue(group));

    QPointer<QQuickItem> shown(content);
    // Connected before open, so a signal sent during that call is not missed.
    QObject::connect(popUp, &mySkinablePopUp::opened, popUp, [shown] {
        if (shown)
            PhonePopUps::getInstance()->reportOpened(shown);
    });
    QObject::connect(popUp, &mySkinablePopUp::removed, popUp, &QObject::deleteLater);
    QObject::connect(popUp, &mySkinablePopUp::closed, popUp, &QObject::deleteLater);
    popUp->open(over, true);
    // The window may go first: it takes the pop-up with it.
    if (QQuickWindow *window = popUp->window())
        popUp->setParent(window);
    return popUp;
}

void ShellPhonePopUpLayer::close(QQuickItem *popUp)
{
    if (auto *p = qobject_cast<mySkinablePopUp *>(popUp))
        p->close();
}

void ShellPhonePopUpLayer::remove(QQuickItem *popUp)
{
    if (auto *p = qobject_cast<mySkinablePopUp *>(popUp))
        p->removeFromPopUpLayer();
}
