/*
 * Drives the presenter area through an offscreen window: the tests click QML items found by name,
 * read the writes gathered by a fake shared object, and check the model and the items once an echo
 * has played the server's answer. A click by itself only writes; the state moves with the echo or
 * with a report. Every test begins with start, because the members are empty until then, and
 * cleanup takes the same stack down again. Host and student differ in the user name and the host
 * flag given to the fixture.
 */
#include "PresenterFixture.h"
#include "core/assets/MobileAssetsFactory.h"
#include "core/eventmanager/BaseModuleViewer.h"
#include "core/view/QmlViewFactory.h"
#include "presenter/assets/IPresenterAssets.h"
#include "presenter/assets/PresenterMobileAssets.h"
#include "presenter/lang/IPresenterLanguage.h"
#include "presenter/pointer/assets/IPointerAssets.h"
#include "presenter/pointer/view/PointerPlacement.h"
#include "presenter/whiteboard/control/WhiteboardControl.h"
#include "shell/QmlPlugins.h"
#include "support/ShellQmlFixture.h"

#include <QQmlEngine>
#include <QQuickWindow>

using namespace Qt::StringLiterals;

/// The desktop presenter view offscreen, in Persian: its strip and controls follow the model,
/// its clicks become the area's commands, and each state's content is made once.
class tst_PresenterView : public QObject
{
    Q_OBJECT
    std::unique_ptr<QQmlEngine> m_engine;
    // ViewFactory holds this one as a plain pointer, so it has to be uninstalled there before it
    // is freed.
    std::unique_ptr<QmlViewFactory> m_views;
    // Owned here, while GlobalModel keeps a plain pointer to it; that pointer is cleared before
    // this is reset.
    std::unique_ptr<MobileAssetsFactory> m_assets;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<PresenterFixture> f;
    // The tool column's toggles go through the whiteboard's tool command.
    std::unique_ptr<WhiteboardControl> m_whiteboardControl;

    QQuickItem *view() const { return PresenterModel::getInstance()->view(); }
    // The search begins at the window's content item, so it finds nothing of the presenter until
    // start has given the view that parent.
    QQuickItem *item(const QString &name) const { return findItem(m_window->contentItem(), name); }

    // Builds the stack from the bottom up and stops at an open, empty presenter area. The view
    // factory must be installed before the view is first asked for, and the view needs its parent
    // and size before items in it can be clicked.
    void start(bool host)
    {
        PresenterMobileAssets::install();
        m_assets = std::make_unique<MobileAssetsFactory>();
        GlobalModel::setAssetsFactory(m_assets.get());
        f = std::make_unique<PresenterFixture>(host ? QStringLiteral("teacher") : QStringLiteral("student1"), host);
        m_whiteboardControl = std::make_unique<WhiteboardControl>();
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_views = std::make_unique<QmlViewFactory>(m_engine.get());
        ViewFactory::install(m_views.get());
        m_window = std::make_unique<QQuickWindow>();
        m_window->resize(900, 620);
        // The view's creation starts the area: its object is asked for after the random delay.
        PresenterModel *model = PresenterModel::getInstance();
        QVERIFY(view());
        // The view stays disabled until the shared object has delivered its first report, which
        // the end of this method checks.
        QVERIFY(!view()->isEnabled());
        view()->setParentItem(m_window->contentItem());
        view()->setSize(QSizeF(900, 620));
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        // The scheduler is moved by hand, so the random delay costs no real time. Call 0 is then
        // the area's registration; a call recorded earlier would shift that index.
        f->scheduler->advance(1000);
        f->connection->answer(0);
        f->presenter = f->connection->lastObject();
        // An empty first report stands for a class with nothing stored: the area is open, with no
        // tab.
        f->presenter->report({});
        QVERIFY(view()->isEnabled());
        QCOMPARE(model->presenterState(), QStringLiteral("blank_state"));
    }

private Q_SLOTS:
    // Runs after each test, also after a failed one. The fixture goes first, while window, views
    // and engine still exist, and the global pointers are cleared before the factories behind them
    // are freed.
    void cleanup()
    {
        m_whiteboardControl.reset();
        f.reset();
        m_window.reset();
        ViewFactory::install(nullptr);
        m_views.reset();
        m_engine.reset();
        GlobalModel::setAssetsFactory(nullptr);
        m_assets.reset();
        // The makers are installed on the class and not on the factory object, so freeing the
        // factory leaves them in place; empty ones stop them from reaching the next test.
        MobileAssetsFactory::installMaker<IPresenterAssets>({});
        MobileAssetsFactory::installMaker<IPointerAssets>({});
    }

    // Tab 0 is added and made a blank board, tab 1 is added as a placeholder, tab 0 is chosen
    // again and then closed, which leaves tab 1. takeWrites hands out a write once, so each
    // comparison covers just the step before it.
    void aHolderAddsFillsSwitchesAndClosesTabs()
    {
        start(true);
        PresenterModel *model = PresenterModel::getInstance();
        QQuickItem *hint = item(QStringLiteral("openTabHint"));
        QVERIFY(hint && hint->isVisible());
        QCOMPARE(hint->property("text").toString(), model->mLang()->OPEN_TAB_HINT());

        clickItem(m_window.get(), item(QStringLiteral("addPanelButton")));
        QCOMPARE(f->takeWrites(), QStringList{u"current_panel#=0"_s});
        f->echo();
        QCOMPARE(model->presenterState(), QStringLiteral("init_state"));
        QQuickItem *share = item(QStringLiteral("sharePanel"));
        QVERIFY(share && share->isVisible());
        QVERIFY(item(QStringLiteral("shareChoices"))->isVisible());
        QVERIFY(item(QStringLiteral("simpleRadio"))->property("checked").toBool());

        // The radio button changes the hint and writes nothing: the exact comparison after the
        // share click would show an extra entry.
        clickItem(m_window.get(), item(QStringLiteral("blankRadio")));
        QCOMPARE(item(QStringLiteral("shareHint"))->property("text").toString(),
                 model->mLang()->BLANK_BACKGROUND_DESC());
        clickItem(m_window.get(), item(QStringLiteral("shareButton")));
        QCOMPARE(f->takeWrites(), QStringList{u"panel_bg#0=blank"_s});
        f->echo();
        QCOMPARE(model->presenterState(), QStringLiteral("whiteboard_state"));
        // The board and the strip's rows may appear only after further events, so these checks
        // retry instead of looking once.
        QTRY_VERIFY(item(QStringLiteral("whiteboardView")));
        QQuickItem *strip = item(QStringLiteral("whiteboardNavigator"));
        QTRY_COMPARE(strip->property("count").toInt(), 1);

        // A second tab: the share panel made for the first placeholder is shown again.
        clickItem(m_window.get(), item(QStringLiteral("addPanelButton")));
        QCOMPARE(f->takeWrites(), QStringList{u"current_panel#=1"_s});
        f->echo();
        QCOMPARE(item(QStringLiteral("sharePanel")), share);
        QVERIFY(share->isVisible());
        QTRY_COMPARE(strip->property("count").toInt(), 2);
        QTRY_VERIFY(item(QStringLiteral("presenterTab1")));
        // Each row has its own item named tabCaption, so the search is limited to one row. The
        // board's row reads "whiteboard", the placeholder's "new view".
        QCOMPARE(
            findItem(item(QStringLiteral("presenterTab0")), QStringLiteral("tabCaption"))->property("text").toString(),
            QString::fromUtf8("تخته سفید"));
        QCOMPARE(
            findItem(item(QStringLiteral("presenterTab1")), QStringLiteral("tabCaption"))->property("text").toString(),
            QString::fromUtf8("نمای جدید"));
        // The blank choice stays selected for the next placeholder.
        QVERIFY(item(QStringLiteral("blankRadio"))->property("checked").toBool());
        clickItem(m_window.get(), item(QStringLiteral("simpleRadio")));
        // The polish request makes the window draw again, so there is a frame to wait for and the
        // picture shows the radio button just chosen.
        m_window->contentItem()->polish();
        QVERIFY(waitForNextFrame(m_window.get()));
        saveArtifact(m_window.get(), QStringLiteral("presenter-share-panel-fa.png"));

        // Choosing a row writes the current tab; the view moves on the echo.
        clickItem(m_window.get(), item(QStringLiteral("presenterTab0")));
        QCOMPARE(f->takeWrites(), QStringList{u"current_panel#=0"_s});
        f->echo();
        QCOMPARE(model->presenterState(), QStringLiteral("whiteboard_state"));
        QVERIFY(waitForNextFrame(m_window.get()));
        saveArtifact(m_window.get(), QStringLiteral("presenter-whiteboard-fa.png"));

        // A click on the strip beside the rows stands for the selected row.
        QQuickItem *stripBackground = item(QStringLiteral("stripBackground"));
        // The point is half-way across the strip and 10 below its top, and has to lie clear of
        // both rows. It is mapped to the scene because mouseClick takes window coordinates.
        QTest::mouseClick(m_window.get(), Qt::LeftButton, Qt::NoModifier,
                          stripBackground->mapToScene(QPointF(stripBackground->width() / 2, 10)).toPoint());
        // Tab 0 is current already and is written all the same.
        QCOMPARE(f->takeWrites(), QStringList{u"current_panel#=0"_s});

        // Closing with the row's button: the close keys, then the row click is ignored.
        clickItem(m_window.get(), findItem(item(QStringLiteral("presenterTab0")), QStringLiteral("tabCloseButton")));
        // The order counts: tab 0 is marked closed first, then the remaining tab 1 becomes
        // current. It is still a placeholder, hence init_state after the echo.
        QCOMPARE(f->takeWrites(), (QStringList{u"panel_state#0=true"_s, u"current_panel#=1"_s}));
        f->echo();
        QTRY_COMPARE(strip->property("count").toInt(), 1);
        QCOMPARE(model->presenterState(), QStringLiteral("init_state"));
    }

    void captionsFromTheWireAreShownAsPlainText()
    {
        start(false);
        // The part after the star is the caption, here with markup in it. Formatted as rich text,
        // the tags would vanish and the image would be requested; as plain text they are shown as
        // characters.
        f->report(QStringLiteral("panel_bg#0"),
                  QStringLiteral("simple*<b>x</b><img src=\"http://127.0.0.1:9/a.png\">.pdf"));
        QTRY_VERIFY(item(QStringLiteral("presenterTab0")));
        QQuickItem *caption = findItem(item(QStringLiteral("presenterTab0")), QStringLiteral("tabCaption"));
        QCOMPARE(caption->property("textFormat").toInt(), int(Qt::PlainText));
    }

    void aStudentSeesNoControlsAndAPassiveSharePanel()
    {
        start(false);
        QVERIFY(!item(QStringLiteral("addPanelButton"))->isVisible());
        f->report(QStringLiteral("current_panel#"), 0.0);
        // isVisible gives the effective visibility, so a hidden parent counts as hidden too.
        QVERIFY(item(QStringLiteral("sharePassive"))->isVisible());
        QVERIFY(!item(QStringLiteral("shareChoices"))->isVisible());
        QTRY_VERIFY(item(QStringLiteral("presenterTab0")));
        QVERIFY(!findItem(item(QStringLiteral("presenterTab0")), QStringLiteral("tabCloseButton"))->isVisible());
        // Granted while the panel shows, he sees the choices at once.
        f->report(QStringLiteral("@grant#student1"), true);
        QVERIFY(item(QStringLiteral("shareChoices"))->isVisible());
        QVERIFY(item(QStringLiteral("addPanelButton"))->isVisible());
    }

    void theHoldersPointerIsSharedOverTheBoard()
    {
        start(true);
        f->report(QStringLiteral("panel_bg#0"), QStringLiteral("blank"));
        f->report(QStringLiteral("current_panel#"), 0.0);
        QTRY_VERIFY(item(QStringLiteral("board")));
        // The board's view placed the pointer's view, which asked for the pointer's object.
        PointerModel *pointer = PointerModel::getInstance();
        QVERIFY(pointer->view());
        f->scheduler->advance(1000);
        // The pointer's registration is expected to be the newest call. Its object name is
        // compared before it is answered, since answering another call would open another object.
        const int call = int(f->connection->calls.size()) - 1;
        QCOMPARE(f->connection->calls.at(call).args.value(1).toString(), QStringLiteral("C1_1_D_pointer"));
        f->connection->answer(call);
        FakeSharedObject *object = f->connection->lastObject();
        object->report({});

        clickItem(m_window.get(), item(QStringLiteral("btnPointer")));
        // The pointer has a shared object of its own, so its writes and echoes are taken from that
        // one and not from the presenter's.
        QCOMPARE(f->takeWrites(object), QStringList{u"pointer_visibility#=true"_s});
        f->echo(object);
        QVERIFY(pointer->enabled());

        QQuickItem *board = item(QStringLiteral("bc"));
        const QPointF at = board->mapToScene(QPointF(board->width() / 4, board->height() / 2));
        QTest::mouseMove(m_window.get(), at.toPoint());
        // A second move one pixel on gives a change of position inside the board after the first
        // has entered it. How many writes result is left open.
        QTest::mouseMove(m_window.get(), (at + QPointF(1, 1)).toPoint());
        const QStringList written = f->takeWrites(object);
        QVERIFY2(!written.isEmpty(), "a hover over the board writes the pointer's position");
        f->echo(object);
        const QPointF loc = pointer->locationPoint();
        // The location is a fraction of the board. On a board of 800 by 600 the last move is at
        // (201, 301), giving about 0.251 and 0.502; the tolerance takes up that pixel and the
        // rounding.
        QVERIFY(qAbs(loc.x() - 0.25) < 0.01 && qAbs(loc.y() - 0.5) < 0.01);
        QQuickItem *shown = pointer->view();
        QVERIFY(shown->isVisible());
        QCOMPARE(shown->parentItem(), item(QStringLiteral("presenterPanel")));
        // The pointer's view is a child of the panel and not of the board, so the board's position
        // goes in as an offset. The expected place comes from the same function, so this checks
        // its inputs and use, not its formula.
        const QPointF expected = PointerPlacement::place(loc, board->size(), shown->size(), board->position(), false);
        QCOMPARE(shown->position(), expected);
        saveArtifact(m_window.get(), QStringLiteral("presenter-pointer-fa.png"));

        // Another tool ends the pointer's sharing.
        clickItem(m_window.get(), item(QStringLiteral("btnSelect")));
        // Compares the last list entry; positions written while the mouse leaves the board may
        // come before it.
        QVERIFY(f->takeWrites(object).endsWith(QStringLiteral("pointer_visibility#=false")));
    }
};

// A GUI application is needed because the tests open a window.
QTEST_MAIN(tst_PresenterView)
#include "tst_PresenterView.moc"
