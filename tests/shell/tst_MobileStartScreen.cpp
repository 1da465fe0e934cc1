/*
 * Runs the application from a prepared preferences file to its first window and checks what the
 * user reads there: the stored server address, the Persian texts and the error after a failed
 * probe. It ends with the key that quits. The fake lifecycle is installed before the application
 * exists and records the quit, so the test process goes on.
 */
#include "core/platform/IAppLifecycle.h"
#include "shell/AppFont.h"
#include "shell/QmlPlugins.h"
#include "shell/kavro2_final.h"
#include "support/FakeLifecycle.h"
#include "support/ShellFixture.h"
#include "support/ShellQmlFixture.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <QSettings>
#include <QTemporaryDir>

/// The mobile edition's start screen on a phone-sized window, in Persian.
class tst_MobileStartScreen : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    FakeLifecycle m_lifecycle;

private Q_SLOTS:
    void initTestCase()
    {
        AppFont::install();
        IAppLifecycle::install(&m_lifecycle);
        RuntimeInfo::setVersionText(QStringLiteral("LNX 6.1"));
    }
    void cleanupTestCase()
    {
        releaseShellSingletons();
        IAppLifecycle::install(nullptr);
    }

    void startScreenInPersian()
    {
        const QString prefs = m_dir.filePath(QStringLiteral("Vizideduzavez.ade"));
        {
            // The inner scope matters: QSettings writes its file at the latest when destroyed, so
            // the host is on disk before the application opens the same path.
            QSettings store(prefs, QSettings::IniFormat);
            store.setValue(QStringLiteral("host"), QStringLiteral("127.0.0.1:8080"));
        }
        QQmlEngine engine;
        kavro2_final app(QStringLiteral("0.1.0"), prefs);
        // Declared after the engine and the application, so it is destroyed before both.
        std::unique_ptr<QQuickWindow> window(app.createWindow(&engine));
        QVERIFY(window);
        app.start();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCOMPARE(window->size(), QSize(400, 800));

        QQuickItem *root = window->contentItem();
        QQuickItem *field = findItem(root, QStringLiteral("serverUrl"));
        QVERIFY(field);
        QCOMPARE(field->property("text").toString(), QStringLiteral("127.0.0.1:8080"));
        QQuickItem *login = findItem(root, QStringLiteral("loginButton"));
        QVERIFY(login);
        QCOMPARE(login->property("text").toString(), QStringLiteral("ورود"));
        QCOMPARE(findItem(root, QStringLiteral("version"))->property("text").toString(), QStringLiteral("نسخه 0.1.0"));

        // Called directly, so the error text depends on no network answer.
        app.probeFailed();
        QTRY_VERIFY(findItem(root, QStringLiteral("resultLabel"))->isVisible());
        QCOMPARE(findItem(root, QStringLiteral("resultLabel"))->property("text").toString(),
                 QStringLiteral("خطای ارتباط"));
        saveArtifact(window.get(), QStringLiteral("mobile_start_screen_fa.png"));

        // Escape stands for the phone's Back key on the start screen.
        QTest::keyClick(window.get(), Qt::Key_Escape);
        // Exactly one quit, with code 0, and already recorded when the key click returns: no
        // scheduler step is needed here.
        QCOMPARE(m_lifecycle.quits, QList<int>{0});
    }
};

QTEST_MAIN(tst_MobileStartScreen)
#include "tst_MobileStartScreen.moc"
