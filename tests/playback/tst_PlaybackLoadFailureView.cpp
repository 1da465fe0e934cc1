/*
 * Opens a real QML window, points the offline loader at an empty folder and dispatches the load of
 * the session info. The load fails, which must call the back-to-start hook and raise an Alert,
 * whose text, direction and opened view are then checked. The hook, the base file, the init
 * parameters and the singletons outlive the test function, so they are set before the dispatch and
 * put back at the end.
 */
#include "core/alert/Alert.h"
#include "core/model/GlobalModel.h"
#include "core/util/Singletons.h"
#include "core/vo/ClassMode.h"
#include "playback/control/PlaybackControl.h"
#include "playback/control/PlaybackShellHooks.h"
#include "playback/events/LoadSessionInfoEvent.h"
#include "playback/lang/PlaybackTexts.h"
#include "playback/loader/OfflinePlaybackFactory.h"
#include "playback/model/PlaybackMode.h"
#include "playback/model/PlaybackModel.h"
#include "support/ShellQmlFixture.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>
#include <memory>

// A statically linked QML module has to be imported by name, or the linker may drop its plugin.
Q_IMPORT_QML_PLUGIN(Ozo_CorePlugin)

using namespace Qt::StringLiterals;

/// A saved session that cannot be loaded tells the user so in the system's message box, in
/// Persian, right to left, over the application.
class tst_PlaybackLoadFailureView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theFailureShowsAMessageBox()
    {
        // Declared before the window, so the engine is destroyed after it.
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nWindow { width: 400; height: 640; visible: true; color: \"#eef1f5\" }",
                          QUrl());
        std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(component.create()));
        QVERIFY2(window, qPrintable(component.errorString()));
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));

        GlobalModel::setInitParams({{u"mode"_s, ClassMode::PLAYBACK}});
        PlaybackControl control;
        QTemporaryDir empty;
        PlaybackModel *clock = PlaybackModel::getInstance();
        auto *source = new OfflinePlaybackFactory(clock);
        clock->setLoaderFactory(source);
        clock->setMode(PlaybackMode::OFFLINE);
        OfflinePlaybackFactory::setBaseFile(empty.path());
        bool back = false;
        // The hook holds a reference to the local flag, so it is replaced with an empty one before
        // the test returns.
        PlaybackShellHooks::installBackToStart([&] { back = true; });
        // Both warnings are required: QtTest fails the test if an announced message does not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"could not be loaded"_s));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"replay not started"_s));
        LoadSessionInfoEvent().dispatch();
        // Checked without waiting, so the hook must have been called by the time dispatch()
        // returns.
        QVERIFY(back);

        QPointer<Alert> box = Alert::instance();
        QVERIFY(box);
        QCOMPARE(box->message(), PlaybackTexts::loadFailed());
        QVERIFY(box->rightToLeft());
        QTRY_VERIFY(box->view() && box->view()->property("opened").toBool());
        auto *content = qvariant_cast<QQuickItem *>(box->view()->property("contentItem"));
        QVERIFY(content && content->parentItem());
        QTRY_COMPARE(content->parentItem()->opacity(), 1.0); // the box's opening fade has ended
        saveArtifact(window.get(), u"playback-load-failed-fa.png"_s);
        box->remove();
        PlaybackShellHooks::installBackToStart({});
        Singletons::releaseAll();
        OfflinePlaybackFactory::setBaseFile(QString());
        GlobalModel::setInitParams({});
    }
};

QTEST_MAIN(tst_PlaybackLoadFailureView)
#include "tst_PlaybackLoadFailureView.moc"
