/*
 * Drives a PreloaderPanelModel with numeric connection statuses and checks what it shows: four
 * step icons, a failure text, a hint and a connecting text. A status goes in through the shared
 * ConnectionModel; the panel follows it and announces the new values with valuesChanged. Expected
 * icons come from the same asset factory that init() hands to GlobalModel, so the two sides can be
 * compared as URLs. Each test runs between init(), which sets up scheduler, assets and start
 * parameters, and cleanup(), which takes them down in the opposite direction. A panel counts as
 * live once componentComplete() has run.
 */
#include "core/assets/MobileAssetsFactory.h"
#include "live/connection/assets/ConnectionMobileAssets.h"
#include "live/connection/assets/IConnectionAssets.h"
#include "live/connection/model/ConnectionStatus.h"
#include "shell/model/PreloaderPanelModel.h"
#include "support/FakeScheduler.h"
#include "support/ShellFixture.h"

#include <QSignalSpy>
#include <QtTest>
#include <memory>

using Step = PreloaderPanelModel::StepState;
// Lets a step state travel inside a QVariant, which is how addColumn() and QFETCH carry the cells
// of a table.
Q_DECLARE_METATYPE(PreloaderPanelModel::StepState)

class tst_PreloaderPanel : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeScheduler> m_scheduler;
    // GlobalModel is given only the raw pointer, so this object has to stay alive until the
    // singletons are released.
    std::unique_ptr<MobileAssetsFactory> m_assets;

    /// A panel as QML makes it: created, then completed.
    static std::unique_ptr<PreloaderPanelModel> makePanel()
    {
        auto panel = std::make_unique<PreloaderPanelModel>();
        panel->classBegin();
        panel->componentComplete();
        return panel;
    }

    // Translates an expected step into the URL the panel should report. NotBegun gives an empty
    // URL, meaning no icon at all, so a row can tell "not reached" from "under way".
    QUrl iconFor(Step step) const
    {
        IConnectionAssets *icons = m_assets->connectionAssets();
        switch (step) {
        case Step::Failed:
            return icons->FAIL_ICON();
        case Step::UnderWay:
            return icons->DOING_ICON();
        case Step::Done:
            return icons->DONE_ICON();
        case Step::NotBegun:
            break;
        }
        return QUrl();
    }

private Q_SLOTS:
    // The order matters: the connection assets are installed before the factory is constructed,
    // because the factory asks its makers for their assets while it is being built. GlobalModel
    // gets its factory and parameters before a test creates a panel.
    void init()
    {
        m_scheduler = std::make_unique<FakeScheduler>();
        ConnectionMobileAssets::install();
        m_assets = std::make_unique<MobileAssetsFactory>();
        GlobalModel::setAssetsFactory(m_assets.get());
        GlobalModel::setInitParams(
            {{QStringLiteral("mode"), QStringLiteral("live")}, {QStringLiteral("platform"), QStringLiteral("web")}});
    }
    // The singletons go first, while the assets and the scheduler they may still use exist.
    void cleanup()
    {
        releaseShellSingletons();
        m_assets.reset();
        m_scheduler.reset();
    }

    // Neither classBegin() nor componentComplete() is called here, so construction alone has to
    // bring up the connection model.
    void creatingThePanelCreatesTheConnectionAndTheSessionModel()
    {
        auto panel = std::make_unique<PreloaderPanelModel>();
        QVERIFY(panel->connectionModel());
        QCOMPARE(panel->connectionModel(), ConnectionModel::getInstance());
        QVERIFY(GlobalModel::getInstance());
    }

    // For 1 to 3 the number names the step and the sign its outcome. With 2, configuration is done
    // and user is under way; with -2, configuration is done and user has failed. Steps after the
    // named one stay without an icon.
    void everyStatusTheSystemSets_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<Step>("configuration");
        QTest::addColumn<Step>("user");
        QTest::addColumn<Step>("session");
        QTest::addColumn<Step>("network");
        QTest::addColumn<QString>("failure");

        const auto none = Step::NotBegun, doing = Step::UnderWay, done = Step::Done, failed = Step::Failed;
        QTest::newRow("0 nothing begun") << 0 << none << none << none << none << QString();
        QTest::newRow("1 configuration") << 1 << doing << none << none << none << QString();
        QTest::newRow("-1 configuration failed") << -1 << failed << none << none << none << QString();
        QTest::newRow("2 user") << 2 << done << doing << none << none << QString();
        QTest::newRow("-2 user failed") << -2 << done << failed << none << none << QString();
        QTest::newRow("3 session") << 3 << done << done << doing << none << QString();
        QTest::newRow("-3 session failed") << -3 << done << done << failed << none << QString();
        QTest::newRow("4 connecting now") << 4 << done << done << done << doing << QString();
        QTest::newRow("10 connecting") << 10 << done << done << done << doing << QString();
        QTest::newRow("-5 failed") << -5 << done << done << done << failed << QString::fromUtf8("ارتباط ناموفق");
        // The trailing space belongs to the expected text, since the strings are compared exactly.
        QTest::newRow("-6 closed") << -6 << done << done << done << failed << QString::fromUtf8("قطع ارتباط ");
        QTest::newRow("-7 refused") << -7 << done << done << done << failed << QString::fromUtf8("رد ارتباط");
        // Gave up on the media server: says so instead of showing nothing.
        QTest::newRow("-10 unable to connect")
            << -10 << done << done << done << failed
            << QString::fromUtf8("خطا در اتصال به سرور کلاس: لطفا وضعیت اتصال و سرعت اینترنت خود را کنترل نمایید و "
                                 "مجددا تلاش کنید، در صورت رفع نشدن مشکل با پشتیبانی تماس بگیرید،");
        // Being logged in elsewhere or having the class finished is not a network fault: the
        // network icon stays at done and only the text reports the end.
        QTest::newRow("-19 logged in elsewhere")
            << -19 << done << done << done << done
            << QString::fromUtf8("ارتباط شما قطع شد زیرا شما از محل دیگری وارد کلاس شده اید");
        QTest::newRow("-20 class finished") << -20 << done << done << done << done
                                            << QString::fromUtf8("پایان جلسه توسط میزبان اعلام شد، ارتباط شما قطع شد");
        // The two notices without a text differ in their icon: -4 marks the network step as
        // failed, while -25 leaves it done.
        QTest::newRow("-4 a notice in the network range") << -4 << done << done << done << failed << QString();
        QTest::newRow("-25 an unknown notice") << -25 << done << done << done << done << QString();
    }
    void everyStatusTheSystemSets()
    {
        QFETCH(int, status);
        QFETCH(Step, configuration);
        QFETCH(Step, user);
        QFETCH(Step, session);
        QFETCH(Step, network);
        QFETCH(QString, failure);

        // The panel is completed before the status is set, so the icons show that it follows a
        // change, not just that it computes once on completion.
        auto panel = makePanel();
        ConnectionModel::getInstance()->setConnectionStatus(status);
        QCOMPARE(panel->confIcon(), iconFor(configuration));
        QCOMPARE(panel->userInfoIcon(), iconFor(user));
        QCOMPARE(panel->sessionInfoIcon(), iconFor(session));
        QCOMPARE(panel->networkIcon(), iconFor(network));
        QCOMPARE(panel->failureText(), failure);
    }

    void aFailedStepNamesWhatToDo_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("hinted");
        QTest::newRow("configuration") << -1 << true;
        QTest::newRow("user") << -2 << true;
        QTest::newRow("session") << -3 << true;
        QTest::newRow("under way") << 3 << false;
        // A closed connection is a failure too, but it gets no hint; hints belong to the three
        // steps before the network.
        QTest::newRow("connection closed") << -6 << false;
    }
    void aFailedStepNamesWhatToDo()
    {
        QFETCH(int, status);
        QFETCH(bool, hinted);
        auto panel = makePanel();
        ConnectionModel::getInstance()->setConnectionStatus(status);
        IConnectionLanguage *texts = ConnectionModel::getInstance()->mLang();
        const QString expected = status == -1   ? texts->CONFIGURATION_ERROR_HINT()
                                 : status == -2 ? texts->USER_ERROR_HINT()
                                 : status == -3 ? texts->SESSION_ERROR_HINT()
                                                : QString();
        QCOMPARE(panel->hintText(), expected);
        // Checked apart from the comparison above, which would also pass if the language text
        // itself were empty.
        QCOMPARE(!panel->hintText().isEmpty(), hinted);
    }

    void aSecondFailedAttemptEndsFailedInOneStep()
    {
        auto panel = makePanel();
        ConnectionModel *connection = ConnectionModel::getInstance();
        // The spy starts after makePanel(), so the signal sent on completion is not counted. The
        // three statuses below give exactly three signals, and setting the media server adds none.
        QSignalSpy changes(panel.get(), &PreloaderPanelModel::valuesChanged);
        connection->setMediaServer(QStringLiteral("media.example:1935"));
        connection->setConnectionStatus(ConnectionStatus::FAILED_CONNECTION);
        connection->setConnectionStatus(ConnectionStatus::NET_CONNECTING);
        QVERIFY(panel->connectingText().contains(QStringLiteral("media.example:1935")));
        connection->setConnectionStatus(ConnectionStatus::UNABLE_TO_CONNECT);
        QCOMPARE(changes.count(), 3);
        QCOMPARE(panel->networkIcon(), iconFor(Step::Failed));
        // The connecting text, which named the server a moment ago, has to vanish when the attempt
        // is given up, leaving the failure text alone.
        QCOMPARE(panel->connectingText(), QString());
        QCOMPARE(panel->failureText(), connection->mLang()->CONNECTION_ERROR_HINT());
    }

    void aRepeatedStatusIsFollowedAndAPanelFollowsOnlyOnceComplete()
    {
        ConnectionModel::getInstance()->setConnectionStatus(2);
        // Built directly, not through makePanel(), to observe the time between construction and
        // completion. A status set in that time sends no signal and changes no icon.
        PreloaderPanelModel panel;
        QSignalSpy changes(&panel, &PreloaderPanelModel::valuesChanged);
        ConnectionModel::getInstance()->setConnectionStatus(3);
        QCOMPARE(changes.count(), 0);
        QCOMPARE(panel.sessionInfoIcon(), QUrl());

        panel.componentComplete(); // computes at once
        QCOMPARE(changes.count(), 1);
        QCOMPARE(panel.sessionInfoIcon(), iconFor(Step::UnderWay));
        // Setting 3 again still raises the count from 1 to 2: an equal status is passed on, not
        // swallowed.
        ConnectionModel::getInstance()->setConnectionStatus(3);
        QCOMPARE(changes.count(), 2);
    }
};

// Runs with a core application object only; the panel model needs no window here.
QTEST_GUILESS_MAIN(tst_PreloaderPanel)
#include "tst_PreloaderPanel.moc"
