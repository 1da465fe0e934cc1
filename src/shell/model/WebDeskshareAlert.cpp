/*
 * Shows the desk-share notice of the web edition and keeps track of the current one. open() closes
 * an earlier notice, records the new one and builds its QML view, which receives the notice as a
 * property. close() hides the view at once and defers deletion of the notice, whose destructor
 * then deletes the view. The labels follow the desk share's language.
 */
#include "shell/model/WebDeskshareAlert.h"

#include "core/lang/IGlobalLanguage.h"
#include "core/model/GlobalModel.h"
#include "core/view/QuickWindows.h"
#include "presenter/deskshare/lang/IDeskshareLanguage.h"
#include "presenter/deskshare/model/DeskshareModel.h"
#include "shell/ShellLogging.h"
#include "shell/events/LaunchDesktopEvent.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QQuickItem>

namespace {

const QString kViewUrl = QStringLiteral("qrc:/qt/qml/Ozo/Shell/view/WebDeskshareAlertView.qml");

// The guarded pointer turns null by itself when the notice is destroyed, so shown() cannot return
// a dangling one.
QPointer<WebDeskshareAlert> &current()
{
    static QPointer<WebDeskshareAlert> alert;
    return alert;
}

} // namespace

WebDeskshareAlert *WebDeskshareAlert::open(QQuickItem *parent)
{
    // The earlier notice goes before the new one is recorded; its object lives on until its
    // deferred deletion runs.
    if (WebDeskshareAlert *before = current())
        before->close();
    auto *alert = new WebDeskshareAlert;
    // Recorded before the view is built, so shown() already finds this notice while the QML is
    // being created.
    current() = alert;
    qCInfo(lcShellView) << "desk-share notice opened";
    alert->createView(parent ? parent : QuickWindows::topLevelItem());
    return alert;
}

WebDeskshareAlert *WebDeskshareAlert::shown()
{
    return current();
}

WebDeskshareAlert::WebDeskshareAlert(QObject *parent) : QObject(parent) {}

WebDeskshareAlert::~WebDeskshareAlert()
{
    // The view may already be gone, in which case the pointer is null and the delete does nothing.
    delete m_view.data();
}

QString WebDeskshareAlert::message() const
{
    const IDeskshareLanguage *lang = DeskshareModel::getInstance()->mLang();
    return lang ? lang->BROWSER_HINT(QCoreApplication::applicationVersion(), invokeAvailable()) : QString();
}

QString WebDeskshareAlert::launchLabel() const
{
    const IDeskshareLanguage *lang = DeskshareModel::getInstance()->mLang();
    return lang ? lang->LAUNCH_PROGRAM() : QString();
}

std::unique_ptr<IGlobalLanguage> WebDeskshareAlert::globalTexts() const
{
    // The session-wide words in the language of the desk share's texts, so the notice reads in one language.
    return ILanguage::create<IGlobalLanguage, EnglishGlobal, PersianGlobal>(rightToLeft() ? QStringLiteral("fa")
                                                                                          : QStringLiteral("en"));
}

QString WebDeskshareAlert::title() const
{
    // Each call builds a fresh text table that lasts until the end of this statement; the title is
    // returned by value and outlives it.
    return globalTexts()->SHARE_SCREEN();
}

QString WebDeskshareAlert::closeLabel() const
{
    return globalTexts()->OK();
}

bool WebDeskshareAlert::rightToLeft() const
{
    const IDeskshareLanguage *lang = DeskshareModel::getInstance()->mLang();
    // Missing desk-share texts count as left to right, which makes globalTexts() pick English.
    return lang && lang->DIRECTION() == QLatin1String("rtl");
}

void WebDeskshareAlert::launch()
{
    qCInfo(lcShellView) << "desk-share notice: launching the desktop edition";
    LaunchDesktopEvent event;
    event.dispatch();
}

void WebDeskshareAlert::close()
{
    // Only the current notice clears the record: closing an older one again must not make a newer
    // one untraceable.
    if (current() == this)
        current() = nullptr;
    if (m_view)
        m_view->setProperty("visible", false);
    qCInfo(lcShellView) << "desk-share notice closed";
    // Deletion waits for the event loop, because the caller may be a handler inside the view that
    // the destructor deletes.
    deleteLater();
}

void WebDeskshareAlert::createView(QQuickItem *parent)
{
    // With neither a given parent nor a top-level item there is nowhere to show the view; open()
    // still returns the notice.
    if (!parent)
        return;
    QQmlEngine *engine = QuickWindows::engineFor(parent);
    if (!engine) {
        qCWarning(lcShellView) << "no QML engine behind the window; the desk-share notice is not shown";
        return;
    }
    QObject *view = QuickWindows::open(
        engine, QUrl(kViewUrl),
        {{QStringLiteral("alert"), QVariant::fromValue(this)}, {QStringLiteral("parent"), QVariant::fromValue(parent)}},
        qmlContext(parent));
    if (!view)
        return;
    // Stored before the view opens, so a close() during opening can already hide it. The view is
    // known here only as a QObject, so its "open" is called by name and the QML must keep a
    // function of that name without arguments.
    m_view = view;
    QMetaObject::invokeMethod(view, "open");
}
