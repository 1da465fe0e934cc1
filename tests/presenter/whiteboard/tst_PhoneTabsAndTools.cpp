/*
 * Clicks through the phone's QML items and compares what the clicks write to the shared objects
 * and leave in the models. PhoneViewFixture holds the window and a WhiteboardFixture that plays
 * the server: report delivers a property, takeWrites hands over the writes since its last call,
 * and echo sends writes back as the server would. A case first builds its view with tabList or
 * sideMenu, whose flag chooses teacher or student. As takeWrites empties its list, each comparison
 * covers just the steps since the one before.
 */
#include "PhoneViewFixture.h"
#include "presenter/eventmanager/PresenterSharedPropertyManager.h"
#include "presenter/events/PresenterModuleEvent.h"
#include "presenter/whiteboard/eventmanager/WhiteboardSharedPropertyManager.h"
#include "presenter/whiteboard/view/MobileDrawingRules.h"
#include "shell/QmlPlugins.h"

/// The phone's tab list and side menu offscreen, in Persian, over a fake media server: what a
/// pick, an opening of the list and a close write, and what each tool toggle chooses.
class tst_PhoneTabsAndTools : public QObject
{
    Q_OBJECT
    std::unique_ptr<PhoneViewFixture> p;

    // Valid only once tabList or sideMenu has made the fixture, as it dereferences p.
    WhiteboardFixture &f() { return *p->f; }

    /// Two blank whiteboard tabs, 0 current; the tab list on the window.
    QQuickItem *tabList(bool host)
    {
        p = std::make_unique<PhoneViewFixture>(host);
        // The reported background makes tab 1 exist beside tab 0. Writes from the set-up are then
        // dropped, so a case sees only its own.
        f().report(u"panel_bg#1"_s, u"blank"_s);
        f().takeWrites();
        QQuickItem *list =
            p->make("import QtQuick\nimport Ozo.Presenter\nComboBoxWhiteboardTabs { x: 10; y: 10; width: 200 }");
        // A warning and not QVERIFY, which returns without a value and so cannot stand in a
        // function that returns an item.
        if (!QTest::qWaitForWindowExposed(p->window.get()))
            qWarning("the window was not exposed");
        return list;
    }

    QQuickItem *navigator() const { return p->item(u"whiteboardNavigator"_s); }

    // Waits for the popup's opened property, which turns true only after its opening transition;
    // an earlier click on an entry could miss it. For a teacher the opening itself writes
    // current_panel#.
    void openList()
    {
        p->click(navigator());
        QTRY_VERIFY(navigator()->property("popup").value<QObject *>()->property("opened").toBool());
    }

    QQuickItem *sideMenu(bool host)
    {
        p = std::make_unique<PhoneViewFixture>(host);
        QQuickItem *menu = p->make("import QtQuick\nimport Ozo.Whiteboard\nMobileSideMenu { width: 160; height: 600 }");
        if (!QTest::qWaitForWindowExposed(p->window.get()))
            qWarning("the window was not exposed");
        return menu;
    }

private Q_SLOTS:
    // Runs after each case and each data row, also after a failed one, so no view or fixture
    // carries over.
    void cleanup() { p.reset(); }

    void openingTheListAndEveryPickDispatchTheSelectedTab()
    {
        QQuickItem *list = tabList(true);
        QVERIFY(list);
        QCOMPARE(navigator()->property("count").toInt(), 2);
        QCOMPARE(navigator()->property("currentIndex").toInt(), 0);
        QCOMPARE(navigator()->property("displayText").toString(), u"تخته سفید"_s);

        int changes = 0;
        PresenterModel::getInstance()->addEventListener(
            PresenterModuleEvent::PANEL_CHANGED, [&changes](Event &) { ++changes; }, list);
        // Opening the list chooses the selected tab again, and so does picking it.
        openList();
        QCOMPARE(f().takeWrites(), QStringList{u"current_panel#=0"_s});
        QTRY_VERIFY(p->item(u"tabEntry0"_s));
        // The first caption found belongs to tab 0, as the write of 0 shows.
        p->click(p->item(u"tabCaption"_s));
        QCOMPARE(f().takeWrites(), QStringList{u"current_panel#=0"_s});

        openList();
        QCOMPARE(f().takeWrites(), QStringList{u"current_panel#=0"_s});
        // The entry must be visible as well as present, as the click goes to its place in the
        // window.
        QTRY_VERIFY(p->item(u"tabEntry1"_s) && p->item(u"tabEntry1"_s)->isVisible());
        p->click(p->item(u"tabEntry1"_s));
        QCOMPARE(f().takeWrites(), QStringList{u"current_panel#=1"_s});
        // The echo covers the writes already taken: 0, 0, 0 and 1. The event is raised for the
        // repeated 0 too, which gives four.
        f().echo();
        QCOMPARE(changes, 4); // each of the four choices comes back

        QCOMPARE(PresenterModel::getInstance()->currentTabIndex(), 1);
        QTRY_COMPARE(navigator()->property("currentIndex").toInt(), 1);
        // Asks for a new layout pass so that the picture shows the list after the change of tab.
        p->window->contentItem()->polish();
        openList();
        QVERIFY(waitForNextFrame(p->window.get()));
        saveArtifact(p->window.get(), u"phone-tab-list-fa.png"_s);
    }

    void theSelectionFollowsAReportedTab()
    {
        tabList(false);
        f().report(u"current_panel#"_s, 1);
        QTRY_COMPARE(navigator()->property("currentIndex").toInt(), 1);
        // A student's pick changes his own view only.
        openList();
        QTRY_VERIFY(p->item(u"tabEntry0"_s) && p->item(u"tabEntry0"_s)->isVisible());
        // Closing is for the holder of the presenter, so a student's entry hides its button.
        QVERIFY(!findItem(p->item(u"tabEntry0"_s), u"tabCloseButton"_s)->isVisible());
        p->click(p->item(u"tabEntry0"_s));
        // The list is empty for the opening as well as the pick; for a teacher each of them would
        // have written current_panel#.
        QCOMPARE(f().takeWrites(), QStringList{});
        QCOMPARE(PresenterModel::getInstance()->currentTabIndex(), 0);
    }

    void aHolderClosesATabFromTheList()
    {
        tabList(true);
        openList();
        QCOMPARE(f().takeWrites(), QStringList{u"current_panel#=0"_s}); // the opening's choice
        QTRY_VERIFY(p->item(u"tabEntry0"_s) && p->item(u"tabEntry0"_s)->isVisible());
        QQuickItem *close = findItem(p->item(u"tabEntry0"_s), u"tabCloseButton"_s);
        QVERIFY(close->isVisible());
        p->click(close);
        // The order matters: the tab is marked closed first, then the remaining tab 1 is made
        // current.
        QCOMPARE(f().takeWrites(), (QStringList{u"panel_state#0=true"_s, u"current_panel#=1"_s}));
        f().echo();
        QTRY_COMPARE(navigator()->property("count").toInt(), 1);
        // The navigator counts entries, not tab numbers: with tab 0 gone, tab 1 is entry 0.
        QTRY_COMPARE(navigator()->property("currentIndex").toInt(), 0);
        QCOMPARE(navigator()->property("displayText").toString(), u"تخته سفید"_s);
    }

    // Each row gives the tool before the click and the tool after it. Switching a tool off leaves
    // NO_TOOL, except for the move toggle, which falls back to SELECT.
    void toggles_data()
    {
        QTest::addColumn<QString>("toggle");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("move on") << u"btnMove"_s << int(WhiteboardModel::SELECT) << int(WhiteboardModel::MOVE);
        QTest::newRow("move off selects") << u"btnMove"_s << int(WhiteboardModel::MOVE) << int(WhiteboardModel::SELECT);
        QTest::newRow("pointer on") << u"btnPointer"_s << int(WhiteboardModel::LINE) << int(WhiteboardModel::POINTER);
        QTest::newRow("pointer off") << u"btnPointer"_s << int(WhiteboardModel::POINTER)
                                     << int(WhiteboardModel::NO_TOOL);
        QTest::newRow("select off") << u"btnSelect"_s << int(WhiteboardModel::SELECT) << int(WhiteboardModel::NO_TOOL);
        QTest::newRow("line on") << u"btnLine"_s << int(WhiteboardModel::SELECT) << int(WhiteboardModel::LINE);
        QTest::newRow("line off") << u"btnLine"_s << int(WhiteboardModel::LINE) << int(WhiteboardModel::NO_TOOL);
        QTest::newRow("rect on") << u"btnRect"_s << int(WhiteboardModel::NO_TOOL) << int(WhiteboardModel::RECTANGLE);
        QTest::newRow("circle on") << u"btnCircle"_s << int(WhiteboardModel::MOVE) << int(WhiteboardModel::CIRCLE);
        QTest::newRow("freehand on") << u"btnFreehand"_s << int(WhiteboardModel::SELECT)
                                     << int(WhiteboardModel::FREEHAND);
        QTest::newRow("white pen on") << u"btnWhitePen"_s << int(WhiteboardModel::SELECT)
                                      << int(WhiteboardModel::WHITEPEN);
        QTest::newRow("eraser off") << u"btnEraser"_s << int(WhiteboardModel::ERASER) << int(WhiteboardModel::NO_TOOL);
        QTest::newRow("text on") << u"btnText"_s << int(WhiteboardModel::SELECT) << int(WhiteboardModel::TEXT);
    }

    void toggles()
    {
        QFETCH(QString, toggle);
        QFETCH(int, before);
        QFETCH(int, after);
        QQuickItem *menu = sideMenu(true);
        QCOMPARE(menu->state(), u"publisher_state"_s);
        // The starting tool is set on the model directly, so the first check also proves that the
        // toggle follows the model without a click.
        f().tab()->setSelectedTool(before);
        QQuickItem *button = p->item(toggle);
        QVERIFY(button && button->isVisible());
        // Apart from the move toggle, a row ending in NO_TOOL is one that switches off, so its
        // button must start checked: "line off" starts with LINE and btnLine checked, "rect on"
        // starts unchecked.
        QCOMPARE(button->property("checked").toBool(),
                 toggle == u"btnMove"_s ? before == WhiteboardModel::MOVE : after == WhiteboardModel::NO_TOOL);
        p->click(button);
        QCOMPARE(f().tab()->selectedTool(), after);
        // Exactly the toggle of the new tool shows as chosen; the tool stays this client's own.
        QCOMPARE(p->item(u"btnMove"_s)->property("checked").toBool(), after == WhiteboardModel::MOVE);
        // After the click the button is checked if its tool was chosen. "move off selects" ends
        // with SELECT, which is a tool but not that of btnMove, hence the exception.
        QCOMPARE(button->property("checked").toBool(),
                 after != WhiteboardModel::NO_TOOL && !(toggle == u"btnMove"_s && after == WhiteboardModel::SELECT));
        QCOMPARE(f().takeWrites(), QStringList{});
    }

    void aStudentHasTheMoveToggleAndFollowing()
    {
        QQuickItem *menu = sideMenu(false);
        QCOMPARE(menu->state(), u"subscriber_state"_s);
        QVERIFY(p->item(u"btnMove"_s)->isVisible());
        QVERIFY(!p->item(u"btnLine"_s)->isVisible());
        QQuickItem *sync = p->item(u"syncChk"_s);
        QVERIFY(sync->isVisible());
        QVERIFY(sync->property("checked").toBool());
        QCOMPARE(sync->property("text").toString(), u"همگامی"_s);
        QVERIFY(waitForNextFrame(p->window.get()));
        saveArtifact(p->window.get(), u"phone-side-menu-student-fa.png"_s);

        // Following off closes the presenter's object and the tab's; on reopens the presenter's.
        using State = SharedPropertyManager::State;
        // The tab's object is connected first, so that Closed below is a real change of state.
        f().connectNow(f().tab());
        PresenterModel *presenter = PresenterModel::getInstance();
        QCOMPARE(f().tab()->mSharedPropertyManager()->state(), State::Connected);
        p->click(sync);
        QVERIFY(!presenter->sync());
        QCOMPARE(presenter->mSharedPropertyManager()->state(), State::Closed);
        QCOMPARE(f().tab()->mSharedPropertyManager()->state(), State::Closed);
        // The fixture's handle belongs to the object just closed. It is cleared before the
        // reopening and set again by answerOpen, after the check that the new registration is
        // still waiting for its answer.
        f().presenter = nullptr;
        p->click(sync);
        QVERIFY(presenter->sync());
        QCOMPARE(presenter->mSharedPropertyManager()->state(), State::Registering);
        f().presenter = f().answerOpen();

        // Granted, he gets the drawing tools and no follow box.
        f().report(u"@grant#student1"_s, true);
        // The grant arrives as a reported property, and the same menu item changes state without
        // being built again.
        QTRY_COMPARE(menu->state(), u"publisher_state"_s);
        QVERIFY(p->item(u"btnLine"_s)->isVisible());
        QVERIFY(!sync->isVisible());
    }

    void theMenuKeepsItsWhiteboardOverOtherTabs()
    {
        QQuickItem *menu = sideMenu(true);
        WhiteboardModel *first = f().tab();
        QCOMPARE(menu->property("model").value<QObject *>(), first);
        // No background has been reported for tab 3, so there is no whiteboard to switch to and
        // the menu keeps the first one.
        f().report(u"current_panel#"_s, 3);
        QCOMPARE(menu->property("model").value<QObject *>(), first);
        // The background comes before the selection, so tab 2 is already a whiteboard when it
        // becomes current.
        f().report(u"panel_bg#2"_s, u"blank"_s);
        f().report(u"current_panel#"_s, 2);
        QCOMPARE(menu->property("model").value<QObject *>(), f().tab(2));
        QVERIFY(waitForNextFrame(p->window.get()));
        saveArtifact(p->window.get(), u"phone-side-menu-fa.png"_s);
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// after it.
QTEST_MAIN(tst_PhoneTabsAndTools)
#include "tst_PhoneTabsAndTools.moc"
