/*
 * Runs the phone whiteboard against fake shared objects and checks both what appears on screen and
 * what is written for others to see. Most cases call start(), which builds the fixture, finds the
 * view and opens the tab's object, then change the view by direct calls or real clicks.
 * takeAreas() returns the visible areas written since its last call, so "nothing was shared" can
 * be told from "shared once". The last cases open the tools dialog through its button. cleanup()
 * drops the borrowed pointers and then the fixture, so each case starts anew.
 */
#include "PhoneViewFixture.h"
#include "presenter/eventmanager/PresenterSharedPropertyManager.h"
#include "presenter/events/PresenterModuleEvent.h"
#include "presenter/whiteboard/eventmanager/WhiteboardSharedPropertyManager.h"
#include "presenter/whiteboard/view/MobilePanzoom.h"
#include "presenter/whiteboard/view/MobileWhiteboard.h"
#include "presenter/whiteboard/view/SlideContainer.h"
#include "shell/QmlPlugins.h"

#include <QQuickItem>
#include <cmath>

/// The phone whiteboard view and its drawing-tools dialog offscreen, in Persian, over a fake media
/// server: pinch and release, a holder's scroll, the first position, the fits, the tools-dialog
/// button, the dialog's rows, pen and colours, and Back.
class tst_MobileWhiteboard : public QObject
{
    Q_OBJECT
    std::unique_ptr<PhoneViewFixture> p;
    // This and `m_tab` are borrowed: the class never deletes them, and cleanup() nulls them before
    // the fixture goes.
    MobileWhiteboard *m_view = nullptr;
    FakeSharedObject *m_tab = nullptr;

    // Valid only once a case has created the fixture, through start() or directly; before that `p`
    // is null.
    WhiteboardFixture &f() { return *p->f; }
    MobilePanzoom *panzoom() const { return m_view->panzoom(); }
    QQuickItem *scroller() const { return panzoom()->scroller(); }

    // Brings up the view for a host, who may draw and share, or for a student. The QML can be
    // replaced to place the view inside other items, as the key test does.
    void start(bool host, const QByteArray &qml = "import Ozo.Whiteboard\nMobileWhiteboardView {}")
    {
        p = std::make_unique<PhoneViewFixture>(host);
        QQuickItem *root = p->make(qml);
        QVERIFY(root);
        m_view = qobject_cast<MobileWhiteboard *>(root);
        // With the default QML the root is the view itself; with a surrounding item the view has
        // to be searched for among its children.
        if (!m_view)
            m_view = root->findChild<MobileWhiteboard *>();
        QVERIFY(m_view);
        // The window must be exposed before cases send it real clicks or wait for its frames.
        QVERIFY(QTest::qWaitForWindowExposed(p->window.get()));
        QCOMPARE(MobileWhiteboard::instance(), m_view);
        QCOMPARE(m_view->model(), f().tab());
        // The shared pointer is drawn over the board, measured in the viewport's board box.
        QQuickItem *pointer = PointerModel::getInstance()->view();
        QVERIFY(pointer);
        QCOMPARE(pointer->parentItem(), m_view->presenterPanel());
        // Showing the tab opened its object at once.
        m_tab = p->openObject(u"C1_1_D_whiteboard_0"_s);
        // Kept because its `writes` list is the record that takeAreas() reads.
        QVERIFY(m_tab);
        p->openObject(u"C1_1_D_whiteboard_page_0_1"_s);
    }

    /// The visible areas written into the tab's object since the last call.
    QList<QVariantMap> takeAreas()
    {
        QList<QVariantMap> out;
        // Continues where the last call ended. With two writes already taken and three more since,
        // it looks at indices 2 to 4 only.
        for (qsizetype i = m_taken; i < m_tab->writes.size(); ++i) {
            if (m_tab->writes.at(i).first.startsWith(u"visible_area#"_s))
                out << m_tab->writes.at(i).second.toMap();
        }
        // Every write counts as seen, including those that are not visible areas, so a later call
        // never returns to them.
        m_taken = m_tab->writes.size();
        return out;
    }
    // An index into one object's writes. Whoever points `m_tab` at another object must set it back
    // to 0, or the first writes there would be skipped.
    qsizetype m_taken = 0;

    // A missing centre or coordinate reads as 0, so this alone cannot tell an absent centre from
    // the origin; the callers compare with a non-zero point.
    static QPointF centreOf(const QVariantMap &area)
    {
        const QVariantMap c = area.value(u"centerPoint"_s).toMap();
        return {c.value(u"x"_s).toDouble(), c.value(u"y"_s).toDouble()};
    }

    // Opens the dialog the way a user does and returns it, or null when the button is absent or
    // hidden or the dialog does not come up in time. The calling case must check the result.
    QObject *openDialog()
    {
        QQuickItem *button = p->item(u"buttonDrawingToolsDialog"_s);
        if (!button || !button->isVisible())
            return nullptr;
        // The press only starts the opening, so the wait below polls until the dialog reports
        // itself opened and its rows are visible.
        p->click(button);
        QObject *dialog = nullptr;
        // Opened: placed and shown, its rows laid out where a finger finds them.
        const bool up = QTest::qWaitFor([this, &dialog] {
            // On the pop-up layer: the window holds its pop-up, the pop-up the dialog.
            dialog = p->window->findChild<QObject *>(u"drawingToolsDialog"_s);
            QQuickItem *rows = p->item(u"rows"_s);
            return dialog && dialog->property("opened").toBool() && rows && rows->isVisible();
        });
        // Visible rows may still lack their final places. Waiting for the polish step lets the
        // layout settle, so that later clicks hit the intended item.
        return up && QQuickTest::qWaitForPolish(p->window.get()) ? dialog : nullptr;
    }

private Q_SLOTS:
    void cleanup()
    {
        m_view = nullptr;
        m_tab = nullptr;
        m_taken = 0;
        // The fixture goes last, after the pointers into it have been cleared.
        p.reset();
    }

    void thePhoneEditionShowsTheCurrentTabsContent()
    {
        p = std::make_unique<PhoneViewFixture>(true, true);
        PresenterModel *model = PresenterModel::getInstance();
        QQuickItem *view = model->view();
        QVERIFY(view);
        QCOMPARE(view->objectName(), u"mobilePresenter"_s);
        // The model supplies the view, but it is shown only once it has a place in a window, so
        // the case gives it one and sizes it to fit.
        view->setParentItem(p->window->contentItem());
        view->setSize(p->window->size());
        QVERIFY(QTest::qWaitForWindowExposed(p->window.get()));
        QCOMPARE(model->presenterState(), u"whiteboard_state"_s);
        QQuickItem *container = nullptr;
        // Polled, because the container may appear only after some turns of the event loop. The
        // extra parentheses keep the assignment inside the macro's condition.
        QTRY_VERIFY((container = p->item(u"mobileWhiteboardContainer"_s)));
        QCOMPARE(container->state(), u"main"_s);
        QTRY_VERIFY(p->item(u"mobileWhiteboard"_s));
        QVERIFY(p->item(u"mobileWhiteboard"_s)->isVisible());

        // A converting document shows its progress; once available, the board again.
        f().report(u"panel_bg#1"_s, u"simple*doc.pdf"_s);
        f().report(u"current_panel#"_s, 1);
        f().tab(1)->setBackgroundStatus(WhiteboardModel::BACKGROUND_FILE_NOT_AVAILABLE);
        // The same container object must still be there: a conversion switches its state and does
        // not rebuild it.
        QCOMPARE(p->item(u"mobileWhiteboardContainer"_s), container);
        QCOMPARE(container->state(), u"progress"_s);
        QVERIFY(p->item(u"progressPanel"_s) && p->item(u"progressPanel"_s)->isVisible());
        f().tab(1)->setBackgroundStatus(WhiteboardModel::BACKGROUND_FILE_AVAILABLE);
        QCOMPARE(container->state(), u"main"_s);

        // A placeholder shows the share panel; the board is kept for later, off the screen.
        f().report(u"current_panel#"_s, 2);
        QCOMPARE(model->presenterState(), u"init_state"_s);
        QTRY_VERIFY(p->item(u"sharePanel"_s) && p->item(u"sharePanel"_s)->isVisible());
        QVERIFY(!container->isVisible());

        // No current tab: the two-line hint to the tools page's add button.
        f().report(u"current_panel#"_s, -1);
        QCOMPARE(model->presenterState(), u"blank_state"_s);
        QQuickItem *hint = nullptr;
        QTRY_VERIFY((hint = p->item(u"openTabHint"_s)) && hint->isVisible());
        QCOMPARE(hint->property("text").toString(), u"برای شروع،در منوی سمت راست\nبر روی دکمه «افزودن نما» بزنید"_s);
        // The picture is saved after a rendered frame, so that it shows the hint and not the
        // previous state.
        QVERIFY(waitForNextFrame(p->window.get()));
        saveArtifact(p->window.get(), u"phone-presenter-hint-fa.png"_s);
    }

    // In playback nobody holds a permission: no tools button, the move toggle and the follow box,
    // and the board rather than a conversion's progress.
    void inPlaybackEveryoneFollows()
    {
        // This case assembles the application by hand instead of using the fixture. The clock is
        // the first local and so is destroyed last, after everything declared below it.
        FakeScheduler clock;
        // The mode is set before any model instance is asked for in this case, so that they come
        // up as playback on a phone.
        GlobalModel::setInitParams({{u"mode"_s, u"playback"_s}, {u"platform"_s, u"mobile"_s}});
        PresenterMobileAssets::install();
        WhiteboardMobileAssets::install();
        MobileAssetsFactory assets;
        GlobalModel::setAssetsFactory(&assets);
        // The user lives on the stack and the model is given its address, so it has to stay alive
        // until the models are released at the end of this function.
        User user;
        user.setUsername(u"teacher"_s);
        GlobalModel::getInstance()->setCurrentUser(&user);
        // Even the owner of the session has no permission in playback, which is what the later
        // check of hasPermission() shows; a plain student would prove less.
        GlobalModel::getInstance()->makeOwner(u"teacher"_s);
        WhiteboardModel::install();
        PresenterModel *model = PresenterModel::getInstance();
        model->registerModule(
            0, PresenterModuleFactory::getInstance()->createNewModule(u"simple"_s, u"doc.pdf"_s, 0, false));
        model->setCurrentTabIndex(0);
        auto *tab = qobject_cast<WhiteboardModel *>(model->getPresenterModule());
        QVERIFY(tab);
        // Outside playback this status puts the container into its progress state, as the previous
        // case shows. Here the container is expected to stay in "main".
        tab->setBackgroundStatus(WhiteboardModel::BACKGROUND_FILE_NOT_AVAILABLE);
        QVERIFY(!tab->hasPermission());
        {
            // The inner block ends the life of the item tree, the window and the engine before the
            // models they use are released. Inside it `root` is declared last and is therefore
            // destroyed first.
            QQmlEngine engine;
            engine.addImportPath(u"qrc:/qt/qml"_s);
            QQuickWindow window;
            window.resize(560, 640);
            QQmlComponent component(&engine);
            // The 560 wide window is split between a side menu of 140 and a board of 420, so both
            // can be checked in one scene.
            component.setData("import QtQuick\nimport Ozo.Whiteboard\nItem { width: 560; height: 640\n"
                              "  MobileSideMenu { width: 140; height: 640 }\n"
                              "  MobileWhiteboardContainer { x: 140; width: 420; height: 640 } }",
                              QUrl(u"qrc:/playback_phone.qml"_s));
            std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem *>(component.create()));
            QVERIFY2(root, qPrintable(component.errorString()));
            root->setParentItem(window.contentItem());
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QCOMPARE(findItem(root.get(), u"mobileWhiteboardContainer"_s)->state(), u"main"_s);
            QQuickItem *board = nullptr;
            QTRY_VERIFY((board = findItem(root.get(), u"mobileWhiteboard"_s)));
            QCOMPARE(board->state(), u"subscriber_state"_s);
            // For someone with permission the line tool would bring up the tools button, so its
            // absence on the next line is due to playback and not to the tool.
            tab->setSelectedTool(WhiteboardModel::LINE);
            QVERIFY(!findItem(root.get(), u"buttonDrawingToolsDialog"_s));
            QCOMPARE(findItem(root.get(), u"mobileSideMenu"_s)->state(), u"subscriber_state"_s);
            QVERIFY(findItem(root.get(), u"btnMove"_s)->isVisible());
            // The follow box stands next to the move toggle, while the line button, a drawing
            // tool, exists in the menu but is hidden.
            QVERIFY(findItem(root.get(), u"syncChk"_s)->isVisible());
            QVERIFY(!findItem(root.get(), u"btnLine"_s)->isVisible());
        }
        // Every model, the tab factory among them, and every hook this case installed.
        Singletons::releaseAll();
    }

    void pinchStaysWithinItsBoundsAndIsSharedAtRelease_data()
    {
        // The factor is relative to the zoom already reached, 2 in the body: 2 * 1.7 = 3.4 is held
        // at 3, 2 * 0.25 = 0.5 is raised to 0.8, and 2 * 1.25 = 2.5 passes unchanged.
        QTest::addColumn<double>("factor");
        QTest::addColumn<double>("zoom");
        QTest::newRow("3.4 stops at 3") << 1.7 << 3.0;
        QTest::newRow("0.5 stops at 0.8") << 0.25 << 0.8;
        QTest::newRow("2.5 is taken") << 1.25 << 2.5;
    }
    void pinchStaysWithinItsBoundsAndIsSharedAtRelease()
    {
        QFETCH(double, factor);
        QFETCH(double, zoom);
        start(true);
        // From the initial zoom of 1 this leads to 2, well inside the bounds, which leaves room
        // for the second step to overrun either end.
        m_view->pinchStep(2, 2);
        QCOMPARE(f().tab()->zoom(), 2.0);
        QCOMPARE(panzoom()->scaleValue(), 2.0);
        m_view->pinchStep(factor, factor);
        // The limited value has to be in all three places, the tab, the viewport and the scaled
        // item, or the screen and the shared state would drift apart.
        QCOMPARE(f().tab()->zoom(), zoom);
        QCOMPARE(panzoom()->scaleValue(), zoom);
        QCOMPARE(panzoom()->container()->scale(), zoom);
        // Steps of a pinch stay local. Sharing waits for the release, so one gesture produces one
        // write and not a stream of them.
        QVERIFY(takeAreas().isEmpty());

        m_view->pointerReleased();
        const QList<QVariantMap> areas = takeAreas();
        QCOMPARE(areas.size(), 1);
        QCOMPARE(areas.first().value(u"zoom"_s).toDouble(), zoom);
        // The zoom is the one already shared, so a further release has nothing to report.
        m_view->pointerReleased();
        QVERIFY(takeAreas().isEmpty());
    }

    void theFirstReleaseSharesTheAreaOnce()
    {
        start(true);
        // The last shared zoom starts at 0, which differs from the tab's zoom of 1; that is why
        // the first release shares even though nobody has zoomed.
        QCOMPARE(m_view->lastZoom(), 0.0);
        // A real release over the board, with the select tool (the finger scrolls).
        // A tap also ends a touch interaction, which shares a holder's scroll position each time.
        QQuickItem *board = p->item(u"board"_s);
        p->click(board);
        // One write comes from the release, because the zoom went from 0 to 1, and one from the
        // end of the touch interaction.
        QCOMPARE(takeAreas().size(), 2);
        QCOMPARE(m_view->lastZoom(), 1.0);
        p->click(board);
        // The zoom is now known, so the release adds nothing and only the end of the touch writes.
        QCOMPARE(takeAreas().size(), 1);
        m_view->pointerReleased();
        QVERIFY(takeAreas().isEmpty());
        // A zoom that came from the shared state counts as new at the next release.
        f().tab()->setZoom(1.5);
        // 1.5 differs from the remembered 1.0, so this release shares although the change did not
        // come from a pinch on this screen.
        m_view->pointerReleased();
        QCOMPARE(takeAreas().size(), 1);
    }

    void aHoldersScrollIsSharedAndAStudentsStaysLocal_data()
    {
        QTest::addColumn<bool>("host");
        QTest::newRow("holder") << true;
        QTest::newRow("student") << false;
    }
    void aHoldersScrollIsSharedAndAStudentsStaysLocal()
    {
        QFETCH(bool, host);
        start(host);
        // Zooming first makes the content larger than the viewport, so that there is something to
        // scroll.
        m_view->pinchStep(2, 2);
        // Applying the zoom gave the whiteboard the origin as its place, locally.
        QCOMPARE(f().tab()->centerPoint().value_or(QPointF(-1, -1)), QPointF(0, 0));
        // A quarter of the width and half of the height become the centre (0.25, 0.5), since
        // positions are shared as fractions of the scroller's size and not in pixels.
        scroller()->setProperty("contentX", scroller()->width() / 4);
        scroller()->setProperty("contentY", scroller()->height() / 2);
        // Moving the Flickable alone shares nothing; it is the end of the touch that reads the
        // position and passes it on.
        panzoom()->touchInteractionEnded();
        const QList<QVariantMap> areas = takeAreas();
        if (host) {
            QCOMPARE(areas.size(), 1);
            QCOMPARE(centreOf(areas.first()), QPointF(0.25, 0.5));
            QCOMPARE(areas.first().value(u"zoom"_s).toDouble(), 2.0);
            // The holder's own whiteboard takes the new centre too, not just the shared object.
            QCOMPARE(f().tab()->centerPoint().value_or(QPointF(-1, -1)), QPointF(0.25, 0.5));
        } else {
            QVERIFY(areas.isEmpty());
            QCOMPARE(f().tab()->centerPoint().value_or(QPointF(-1, -1)), QPointF(0, 0));
            QCOMPARE(f().tab()->zoom(), 2.0);
            // The screen has moved while the student's whiteboard still holds the old centre, so
            // the two differ on purpose until the next area arrives.
            QCOMPARE(panzoom()->scrollPosition(), QPointF(scroller()->width() / 4, scroller()->height() / 2));
            // The next area that reaches the whiteboard brings the viewport back to it.
            f().tab()->setCenterPoint(QPointF(0, 0));
            QCOMPARE(panzoom()->scrollPosition(), QPointF(0, 0));
        }
    }

    void theFirstPositionPutsAWhiteboardWithoutCentreAtTheOrigin()
    {
        start(false);
        // Moves the scroller away from 0 first, so that the return to the origin can be seen.
        scroller()->setProperty("contentX", 50.0);
        QVERIFY(!f().tab()->centerPoint());
        // The request for the first position comes from a timer on the fake clock, so the case has
        // to advance it by that delay.
        f().scheduler->advance(MobilePanzoom::INIT_POSITION_MS);
        QCOMPARE(f().tab()->centerPoint().value_or(QPointF(-1, -1)), QPointF(0, 0));
        QCOMPARE(panzoom()->scrollPosition(), QPointF(0, 0));
        // Giving a student's whiteboard its first centre is a local matter and writes nothing.
        QVERIFY(takeAreas().isEmpty());
    }

    void aBlankDocumentIs800By600()
    {
        start(true);
        // A slide's size counts only for a tab with a document.
        auto *slide = qobject_cast<SlideContainer *>(m_view->slideLoader());
        QVERIFY(slide);
        QCOMPARE(slide->model(), f().tab());
        // The slide is present and belongs to this tab, but the tab is blank, so its size must not
        // replace the 800 by 600 used for the document and for the board box.
        m_view->updateDocumentSize();
        QCOMPARE(m_view->documentWidth(), 800.0);
        QCOMPARE(m_view->documentHeight(), 600.0);
        QCOMPARE(panzoom()->zs()->width(), 800.0);
    }

    void aHoldersNewTabIsFittedToItsWidth()
    {
        start(true);
        // The panel is reported before it becomes current, so tab 1 already has a whiteboard to
        // move to when the index changes.
        f().report(u"panel_bg#1"_s, u"blank"_s);
        f().report(u"current_panel#"_s, 1);
        QCOMPARE(m_view->model(), f().tab(1));
        FakeSharedObject *second = p->openObject(u"C1_1_D_whiteboard_1"_s);
        QVERIFY2(second, "the view connects the whiteboard it moves to");
        // The fit divides the usable width by the blank document's 800, so a usable width of 400
        // would give a zoom of 0.5. The same expression is used for the comparison, which lets the
        // doubles be compared exactly.
        const double fitted = panzoom()->correctWidth() / 800;
        QCOMPARE(f().tab(1)->zoom(), fitted);
        // Searches all writes for the fitted area instead of counting them, so other writes into
        // the new object do not disturb the check.
        bool written = false;
        for (const auto &w : second->writes)
            written =
                written || (w.first == u"visible_area#1"_s && w.second.toMap().value(u"zoom"_s).toDouble() == fitted);
        QVERIFY(written);
    }

    // A holder's changes of a tab nobody follows with him stay on his screen: nothing waits in
    // the tab's queue to go out stale later.
    void aHolderNotFollowingOrOffTheTabQueuesNothing()
    {
        start(true);
        WhiteboardModel *tab = f().tab();
        // To a placeholder tab: the view keeps its whiteboard and fits nothing there.
        f().report(u"current_panel#"_s, 3);
        QCOMPARE(m_view->model(), tab);
        QVERIFY(tab->mSharedPropertyManager()->persistentEventQ().isEmpty());
        m_view->fitPage();
        const double page = tab->zoom();
        // Fitting the page takes the smaller of the two ratios, so the whole 800 by 600 document
        // is visible; the larger one would cut off a side.
        QCOMPARE(page, qMin(panzoom()->contentHeight() / 600, panzoom()->correctWidth() / 800));
        m_view->pinchStep(2, 2);
        m_view->pointerReleased();
        // The pinch works from the fitted zoom, so the result is twice that value. The equality
        // also relies on the doubled zoom lying between 0.8 and 3, where it is not limited.
        QCOMPARE(tab->zoom(), page * 2);
        // An empty queue is checked and not just the absence of writes, because a queued area
        // would go out later, when the object is next connected.
        QVERIFY(tab->mSharedPropertyManager()->persistentEventQ().isEmpty());

        // Back on the tab, with following off: scroll and release change the screen only.
        f().report(u"current_panel#"_s, 0);
        // Returning to the tab opens its object anew, so the record of writes is fetched again and
        // the index into it starts from 0.
        m_tab = p->openObject(u"C1_1_D_whiteboard_0"_s);
        QVERIFY(m_tab);
        m_taken = 0;
        // Discards the areas written by the return itself, so that the final check covers only
        // what happens with following switched off.
        takeAreas();
        PresenterModel::getInstance()->setSync(false);
        f().presenter = nullptr;
        // Read after the return, because coming back to the tab may have fitted it again and the
        // doubled value below has to start from the current zoom.
        const double fitted = tab->zoom();
        m_view->pinchStep(2, 2);
        m_view->pointerReleased();
        panzoom()->touchInteractionEnded();
        QCOMPARE(tab->zoom(), fitted * 2);
        QVERIFY(tab->mSharedPropertyManager()->persistentEventQ().isEmpty());
        QVERIFY(takeAreas().isEmpty());
    }

    void theToolsButtonShowsForToolsWithPenOptions_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<bool>("shown");
        QTest::newRow("line") << int(WhiteboardModel::LINE) << true;
        QTest::newRow("rectangle") << int(WhiteboardModel::RECTANGLE) << true;
        QTest::newRow("ellipse") << int(WhiteboardModel::CIRCLE) << true;
        QTest::newRow("freehand") << int(WhiteboardModel::FREEHAND) << true;
        QTest::newRow("white pen") << int(WhiteboardModel::WHITEPEN) << true;
        QTest::newRow("text") << int(WhiteboardModel::TEXT) << false;
        QTest::newRow("select") << int(WhiteboardModel::SELECT) << false;
        QTest::newRow("eraser") << int(WhiteboardModel::ERASER) << false;
        QTest::newRow("pointer") << int(WhiteboardModel::POINTER) << false;
        QTest::newRow("move") << int(WhiteboardModel::MOVE) << false;
        QTest::newRow("none") << int(WhiteboardModel::NO_TOOL) << false;
    }
    void theToolsButtonShowsForToolsWithPenOptions()
    {
        QFETCH(int, tool);
        QFETCH(bool, shown);
        start(true);
        // The line tool comes first so that the button certainly exists. The rows expecting it
        // hidden then test its visibility on a real item and not on null.
        f().tab()->setSelectedTool(WhiteboardModel::LINE);
        QTRY_VERIFY(p->item(u"buttonDrawingToolsDialog"_s) && p->item(u"buttonDrawingToolsDialog"_s)->isVisible());
        f().tab()->setSelectedTool(tool);
        QCOMPARE(p->item(u"buttonDrawingToolsDialog"_s)->isVisible(), shown);
        // The finger draws with a drawing tool and scrolls otherwise.
        const bool draws =
            tool != WhiteboardModel::MOVE && tool != WhiteboardModel::SELECT && tool != WhiteboardModel::NO_TOOL;
        // This set differs from the one with pen options: text, eraser and pointer hide the button
        // but still take the finger for themselves, so touch mode is off for them.
        QCOMPARE(panzoom()->touchMode(), !draws);
    }

    void aStudentHasNoToolsButton()
    {
        start(false);
        f().tab()->setSelectedTool(WhiteboardModel::LINE);
        QCOMPARE(m_view->state(), u"subscriber_state"_s);
        // The button is not created for a student at all, which is why its absence is checked
        // instead of its visibility, even with a drawing tool selected.
        QVERIFY(!p->item(u"buttonDrawingToolsDialog"_s));
        QVERIFY(panzoom()->touchMode());
    }

    void theDialogsRowsByTool_data()
    {
        QTest::addColumn<int>("tool");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("rectangle") << int(WhiteboardModel::RECTANGLE) << u"standardMenubar"_s
                                   << QStringList{u"widthCaption"_s, u"lineColorCaption"_s, u"fillColorCaption"_s};
        QTest::newRow("ellipse") << int(WhiteboardModel::CIRCLE) << u"standardMenubar"_s
                                 << QStringList{u"widthCaption"_s, u"lineColorCaption"_s, u"fillColorCaption"_s};
        QTest::newRow("line") << int(WhiteboardModel::LINE) << u"lineMenubar"_s
                              << QStringList{u"widthCaption"_s, u"lineColorCaption"_s};
        QTest::newRow("freehand") << int(WhiteboardModel::FREEHAND) << u"freehandMenubar"_s
                                  << QStringList{u"widthCaption"_s, u"lineColorCaption"_s};
        QTest::newRow("white pen") << int(WhiteboardModel::WHITEPEN) << u"whitePenMenubar"_s
                                   << QStringList{u"widthCaption"_s};
    }
    void theDialogsRowsByTool()
    {
        QFETCH(int, tool);
        QFETCH(QString, state);
        QFETCH(QStringList, captions);
        start(true);
        f().tab()->setSelectedTool(tool);
        int toolbars = 0;
        // Counts the announcements made when the dialog opens; exactly one is expected for one
        // press of the button.
        PresenterModel::getInstance()->addEventListener(
            PresenterModuleEvent::TOOLBAR_AVAILABLE, [&toolbars](Event &) { ++toolbars; }, m_view);
        QObject *dialog = openDialog();
        QVERIFY(dialog);
        QCOMPARE(toolbars, 1);
        QCOMPARE(dialog->property("state").toString(), state);
        // The state stays the one of the tool it was opened for.
        f().tab()->setSelectedTool(WhiteboardModel::TEXT);
        QCOMPARE(dialog->property("state").toString(), state);
        // A pop-up of 500 by 400, inside the phone's 420 wide screen, in AlertSkin.
        QObject *popUp = dialog->parent();
        QVERIFY(popUp);
        QCOMPARE(popUp->objectName(), u"areaPopUp"_s);
        QCOMPARE(popUp->property("skinName").toString(), u"AlertSkin"_s);
        // The wished width of 500 does not fit and is reduced to 400, while the height of 400
        // stays as it is.
        QCOMPARE(popUp->property("width").toDouble(), 400.0);
        QCOMPARE(popUp->property("height").toDouble(), 400.0);
        auto *skin = qvariant_cast<QQuickItem *>(popUp->property("skinItem"));
        QVERIFY(skin);
        QCOMPARE(skin->state(), u"normal"_s);
        // The dialog must sit inside the skin's content group, so that it is drawn within the
        // frame and not beside it.
        QVERIFY(findItem(skin, u"contentGroup"_s)->isAncestorOf(qobject_cast<QQuickItem *>(dialog)));
        const QStringList all{u"widthCaption"_s, u"lineColorCaption"_s, u"fillColorCaption"_s};
        // Goes through all three captions, not just the expected ones, so a row that should be
        // hidden is caught as well.
        for (const QString &caption : all)
            QCOMPARE(p->item(caption)->isVisible(), captions.contains(caption));
        // Each caption has its row under it: six, four or two rows in all.
        int rows = 0;
        // Counts only rows that are visible and have a height, since an entry without height takes
        // no place on the screen.
        for (QQuickItem *row : p->item(u"rows"_s)->childItems())
            rows += row->isVisible() && (row->height() > 0) ? 1 : 0;
        // Three captions make 6 rows for the rectangle, two make 4 for the line, and one makes 2
        // for the white pen.
        QCOMPARE(rows, captions.size() * 2);
        if (tool == WhiteboardModel::RECTANGLE) {
            QVERIFY(waitForNextFrame(p->window.get()));
            saveArtifact(p->window.get(), u"phone-drawing-tools-dialog-fa.png"_s);
        }
    }

    void penSizePresses_data()
    {
        QTest::addColumn<double>("lineWidth");
        QTest::addColumn<QString>("presses");
        // Holds the line width after each press, one entry per press, including presses that
        // change nothing.
        QTest::addColumn<QList<double>>("written");
        QTest::addColumn<QString>("shownAfter");
        QTest::addColumn<bool>("smallerEnabled");
        QTest::addColumn<bool>("largerEnabled");
        QTest::newRow("2: smaller writes nothing") << 2.0 << u"-"_s << QList<double>{2} << u"2"_s << false << true;
        // The first press is blocked at 2 and the second leads to 3, which shows that a blocked
        // press leaves no trace for the next one.
        QTest::newRow("2: smaller, then larger") << 2.0 << u"-+"_s << QList<double>{2, 3} << u"3"_s << true << true;
        QTest::newRow("14: larger twice") << 14.0 << u"++"_s << QList<double>{15, 15} << u"15"_s << true << false;
        // From 0 the smaller press is blocked and the larger one leads to 1. At 1 both buttons are
        // enabled, although smaller is blocked at 2 and at 0.
        QTest::newRow("0 from elsewhere") << 0.0 << u"-+"_s << QList<double>{0, 1} << u"1"_s << true << true;
        // Without a press the width stays 4.9 and only the label is cut to 4; opening the dialog
        // must not write the shown number back.
        QTest::newRow("4.9 shows 4") << 4.9 << u""_s << QList<double>{} << u"4"_s << true << true;
    }
    void penSizePresses()
    {
        QFETCH(double, lineWidth);
        QFETCH(QString, presses);
        QFETCH(QList<double>, written);
        QFETCH(QString, shownAfter);
        QFETCH(bool, smallerEnabled);
        QFETCH(bool, largerEnabled);
        start(true);
        f().tab()->setSelectedTool(WhiteboardModel::LINE);
        f().tab()->setLineWidth(lineWidth);
        QVERIFY(openDialog());
        for (qsizetype i = 0; i < presses.size(); ++i) {
            p->click(p->item(presses.at(i) == QLatin1Char('-') ? u"btn1"_s : u"btn2"_s));
            // Compared after every press and not only at the end, so two errors that cancel each
            // other out would still be noticed.
            QCOMPARE(f().tab()->lineWidth(), written.at(i));
        }
        QCOMPARE(p->item(u"labelSize"_s)->property("text").toString(), shownAfter);
        QCOMPARE(p->item(u"btn1"_s)->isEnabled(), smallerEnabled);
        QCOMPARE(p->item(u"btn2"_s)->isEnabled(), largerEnabled);
        // Pen settings belong to this device: no press may put anything into the tab's shared
        // object.
        QCOMPARE(m_tab->writes.size(), qsizetype(0));
    }

    void swatchesWriteTheirRowsColour_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("swatch");
        QTest::addColumn<quint32>("line");
        QTest::addColumn<quint32>("fill");
        // The 1 in the expected columns is the colour's untouched value. Each row thus checks two
        // things: the chosen colour is written, and the other one stays as it was.
        QTest::newRow("no colour, fill row") << u"fillColorPick"_s << u"color7"_s << 1u << WhiteboardModel::NO_COLOR;
        QTest::newRow("no colour, line row") << u"lineColorPick"_s << u"color7"_s << WhiteboardModel::NO_COLOR << 1u;
        QTest::newRow("red, line row") << u"lineColorPick"_s << u"color2"_s << 0xE53935u << 1u;
        QTest::newRow("blue, fill row") << u"fillColorPick"_s << u"color5"_s << 1u << 0x1E88E5u;
    }
    void swatchesWriteTheirRowsColour()
    {
        QFETCH(QString, row);
        QFETCH(QString, swatch);
        QFETCH(quint32, line);
        QFETCH(quint32, fill);
        start(true);
        f().tab()->setSelectedTool(WhiteboardModel::RECTANGLE);
        QVERIFY(openDialog());
        // Both colour rows contain swatches with the same names, so the search has to start from
        // the row; a search from the window could find the wrong one.
        QQuickItem *swatchItem = findItem(p->item(row), swatch);
        QVERIFY(swatchItem);
        p->click(swatchItem);
        QCOMPARE(f().tab()->lineColor(), line);
        QCOMPARE(f().tab()->fillColor(), fill);
        // The press has to show as well: the swatch reads as checked once its colour is the
        // current one.
        QVERIFY(swatchItem->property("checked").toBool());
    }

    void aPressWritesToTheWhiteboardCurrentThen()
    {
        start(true);
        f().tab()->setSelectedTool(WhiteboardModel::LINE);
        QVERIFY(openDialog());
        // The current tab changes while the dialog opened for tab 0 is still up, which separates
        // the tab it was opened for from the tab that is current at the press.
        f().report(u"panel_bg#1"_s, u"blank"_s);
        f().report(u"current_panel#"_s, 1);
        p->click(p->item(u"btn2"_s));
        // Tab 1 goes from the default 2 to 3. The message prints both widths and the label, so a
        // failure shows at once whether the press went to the old tab or nowhere.
        QVERIFY2(f().tab(1)->lineWidth() == 3.0,
                 qPrintable(u"tab 1 %1, tab 0 %2, shown %3"_s.arg(f().tab(1)->lineWidth())
                                .arg(f().tab(0)->lineWidth())
                                .arg(p->item(u"labelSize"_s)->property("text").toString())));
        QCOMPARE(f().tab(0)->lineWidth(), 2.0);
    }

    void backClosesTheDialogAndLeavesTheKeysAfterwards()
    {
        // The surrounding item stands for the application: it counts the keys that get past the
        // dialog, Escape in `backs` and all others in `keys`.
        start(true,
              "import QtQuick\nimport Ozo.Whiteboard\n"
              "Item { id: stage; objectName: \"stage\"; focus: true; property int backs: 0; property int keys: 0\n"
              "  Keys.onPressed: event => { if (event.key === Qt.Key_Escape) stage.backs++; else stage.keys++ }\n"
              "  MobileWhiteboardView { anchors.fill: parent } }");
        QQuickItem *stage = p->item(u"stage"_s);
        // The stage needs the active focus first, otherwise its counters would stay at 0 whether
        // or not the dialog had held the keys.
        stage->forceActiveFocus();
        f().tab()->setSelectedTool(WhiteboardModel::FREEHAND);
        QObject *dialog = openDialog();
        QVERIFY(dialog);
        // Becomes null when the dialog is destroyed, so it can be asked safely afterwards, which
        // the plain pointer cannot.
        QPointer<QObject> alive(dialog);
        // An ordinary key is sent before Escape because the open dialog has to hold back every
        // key, not only the one that closes it.
        QTest::keyClick(p->window.get(), Qt::Key_A);
        QTest::keyClick(p->window.get(), Qt::Key_Escape);
        // Polled, since the dialog may be destroyed some turns of the event loop after the key
        // press. It must be gone, not merely hidden.
        QTRY_VERIFY(!alive);
        QCOMPARE(stage->property("backs").toInt(), 0);
        QCOMPARE(stage->property("keys").toInt(), 0);

        // Closed, it listens no more: Back and other keys reach the application again.
        stage->forceActiveFocus();
        // The same two keys as before now arrive, one in each counter, so the zeros above were the
        // dialog's doing and not a fault of the stage.
        QTest::keyClick(p->window.get(), Qt::Key_Escape);
        QTest::keyClick(p->window.get(), Qt::Key_A);
        QCOMPARE(stage->property("backs").toInt(), 1);
        QCOMPARE(stage->property("keys").toInt(), 1);

        // Each press opens a new dialog; its close button drops it.
        QObject *second = openDialog();
        QVERIFY(second);
        QPointer<QObject> secondAlive(second);
        p->click(p->item(u"closeButton"_s));
        // The close button ends in the same way as Back: the dialog object is destroyed, so no
        // closed dialogs pile up between presses.
        QTRY_VERIFY(!secondAlive);
    }
};

// These cases need a GUI application for windows, clicks and frames, unlike the pure rules, which
// run with the guiless main.
QTEST_MAIN(tst_MobileWhiteboard)
#include "tst_MobileWhiteboard.moc"
