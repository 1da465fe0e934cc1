/*
 * Runs the shell's web edition in a real window and checks how its layouts place the shared module
 * views beneath one root view. start() brings the application to its main state; after that, a
 * layout's organize() or a named change through the global model builds an arrangement and moves
 * the views into it. The tests then count how often a view occurs in the item tree: once where the
 * layout shows it, not at all where it leaves it out. Models and layouts are session-wide
 * instances, so cleanup() has to release them between tests.
 */
#include "attendeelist/events/AttendanceEvent.h"
#include "core/eventmanager/BaseModuleEvent.h"
#include "core/eventmanager/BaseModuleViewer.h"
#include "core/model/LayoutEvent.h"
#include "media/model/UserMediaModel.h"
#include "shell/QmlPlugins.h"
#include "shell/VelmoOzo.h"
#include "shell/layout/LobbyLayout.h"
#include "shell/layout/MediaFrame.h"
#include "shell/layout/PresentationLayout.h"
#include "shell/layout/PresenterOnlyLayout.h"
#include "shell/layout/ViewSlot.h"
#include "support/FakeScheduler.h"
#include "support/ShellFixture.h"
#include "support/ShellQmlFixture.h"

#include <QPointer>
#include <QQmlEngine>
#include <QtTest>
#include <memory>

class tst_Layouts : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeScheduler> m_scheduler;
    // The application gets this as a raw pointer, so the engine must be made before it and
    // released after it.
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<VelmoOzo> m_app;

    /// The web edition in "main", arranged by its first layout.
    void start(const QString &mode = QStringLiteral("live"))
    {
        GlobalModel::setInitParams(
            {{QStringLiteral("mode"), mode}, {QStringLiteral("platform"), QStringLiteral("web")}});
        m_engine = std::make_unique<QQmlEngine>();
        m_app = std::make_unique<VelmoOzo>(m_engine.get(), QUrl(QStringLiteral("file:///nonexistent/")));
        QVERIFY(m_app->createWindow());
        QVERIFY(QTest::qWaitForWindowExposed(m_app->window()));
        m_app->watchConnection();
        // The application must already be watching when the connection is reported. The main state
        // is then expected at once, without waiting for events.
        ConnectionModel::getInstance()->setNetConnected(true);
        QCOMPARE(m_app->currentState(), VelmoOzo::MAIN);
    }

    static BaseModuleViewer *root() { return GlobalModel::getInstance()->view(); }

    static QList<QQuickItem *> areaViews()
    {
        // Both the presentation and the lobby layout must place each of these exactly once.
        return {PresenterModel::getInstance()->view(), AttendanceModel::getInstance()->view(),
                ChatModel::getInstance()->view(), NoteModel::getInstance()->view()};
    }

    static void raiseAttendanceChanged()
    {
        // No attendance data changes here. The event alone is the cue for the presentation layout
        // to decide again whether the media owner's block belongs in its column.
        AttendanceEvent changed(AttendanceEvent::ATTENDANCE_CHANGED);
        AttendanceModel::getInstance()->dispatchEvent(changed);
    }

    /// The items of the presentation tree's media-and-note column, in order.
    static QList<QQuickItem *> mediaNoteColumn()
    {
        // The layout exists once start() has run, so no root view is needed to get it. A missing
        // tree or column gives an empty list, which then shows up as a difference in the caller's
        // comparison.
        QQuickItem *tree = PresentationLayout::getInstance(nullptr)->tree();
        auto *column = tree ? tree->findChild<QQuickItem *>(QStringLiteral("mediaNoteColumn")) : nullptr;
        QList<QQuickItem *> items;
        const int count = column ? column->property("count").toInt() : 0;
        for (int i = 0; i < count; ++i) {
            QQuickItem *item = nullptr;
            // The column is known here only as a QQuickItem, so its count and items are reached by
            // name through the meta-object. An item that cannot be fetched stays null in the list.
            QMetaObject::invokeMethod(column, "itemAt", Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, i));
            items << item;
        }
        return items;
    }

    static QQuickItem *noteSlot()
    {
        return PresentationLayout::getInstance(nullptr)->tree()->findChild<QQuickItem *>(QStringLiteral("noteSlot"));
    }

private Q_SLOTS:
    void init() { m_scheduler = std::make_unique<FakeScheduler>(); }
    void cleanup()
    {
        // The order matters: the application goes while the models and the engine it uses still
        // exist, then the session-wide instances, then the engine, and the scheduler last, so that
        // work cancelled on the way down still has one.
        m_app.reset();
        releaseShellSingletons();
        m_engine.reset();
        m_scheduler.reset();
    }

    void eachLayoutIsOneInstanceBoundToItsFirstRootView()
    {
        start();
        // The lobby layout is first asked for with this view, not with the shell's root view. The
        // later request with the real root view must return the same instance, still bound to this
        // one.
        BaseModuleViewer stray;
        ILayoutManager *lobby = LayoutManagerFactory::getLayoutManager(&stray, QStringLiteral("lobby_layout"));
        QVERIFY(lobby);
        QCOMPARE(LayoutManagerFactory::getLayoutManager(root(), QStringLiteral("lobby_layout")), lobby);
        QCOMPARE(static_cast<LobbyLayout *>(lobby)->rootView(), &stray);
        // The first layout was asked for by the session-wide model, with its root view.
        QCOMPARE(PresentationLayout::getInstance(&stray)->rootView(), root());

        // An empty name, an unknown one and a known one in other letter case all give null, so
        // names must match exactly.
        for (const QString &name : {QString(), QStringLiteral("grid_layout"), QStringLiteral("Lobby_Layout")})
            QVERIFY2(!LayoutManagerFactory::getLayoutManager(root(), name), qPrintable(name));

        const struct
        {
            QString name;
            bool mediaOwnerPanel;
            bool publishersInList;
            int index;
        } answers[] = {{QStringLiteral("presentation_layout"), true, true, 0},
                       {QStringLiteral("lobby_layout"), false, false, 1},
                       {QStringLiteral("presenter_only_layout"), false, false, -1}};
        for (const auto &a : answers) {
            ILayoutManager *layout = LayoutManagerFactory::getLayoutManager(root(), a.name);
            QCOMPARE(layout->name(), a.name);
            QCOMPARE(layout->hasMediaOwnerPanel(), a.mediaOwnerPanel);
            QCOMPARE(layout->publishersInAttendanceList(), a.publishersInList);
            QCOMPARE(layout->index(), a.index);
        }
    }

    void arrangingAgainMovesEveryViewAndNeverCopiesOne()
    {
        start();
        auto *layout = PresentationLayout::getInstance(nullptr);
        // The old tree may be deleted at any time after the second organize(), hence the guarded
        // pointer. Both outcomes are accepted below: already gone, or still alive but without a
        // parent.
        QPointer<QQuickItem> first = layout->tree();
        QCOMPARE(layout->organize(), static_cast<QQuickItem *>(root())); // handed back for the caller to show
        QVERIFY(layout->tree() != first.data());
        QVERIFY(!first || first->parentItem() == nullptr); // out of the root view at once
        for (QQuickItem *view : areaViews()) {
            QVERIFY(view);
            QCOMPARE(occurrences(root(), view), 1);
        }
        QCOMPARE(occurrences(root(), GlobalModel::getInstance()->infoPanel()), 1);
        // The root view keeps its own background beneath the arrangement.
        QVERIFY(findItem(root(), QStringLiteral("background")));
        // Only direct children of the root view that carry the marker property count. A second one
        // would mean that the old arrangement was left lying under the new one.
        int arrangements = 0;
        for (QQuickItem *child : root()->childItems())
            arrangements += child->property("ozoArrangement").toBool() ? 1 : 0;
        QCOMPARE(arrangements, 1);
    }

    void aNamedLayoutChangeArrangesAndIsTheOnlyOneToTellOfIt()
    {
        start();
        GlobalModel *global = GlobalModel::getInstance();
        // Counting starts after start() has arranged the first layout, so only changes made by
        // this test are seen.
        int changes = 0;
        global->addEventListener(
            LayoutEvent::LAYOUT_CHANGED, [&changes](Event &) { ++changes; }, this);

        global->changeLayout(QStringLiteral("lobby_layout"));
        QCOMPARE(changes, 1);
        QCOMPARE(global->layoutName(), QStringLiteral("lobby_layout"));
        QQuickItem *lobbyTree = LobbyLayout::getInstance(nullptr)->tree();
        QCOMPARE(lobbyTree->parentItem(), root());
        QCOMPARE(occurrences(root(), global->infoPanel()), 1);
        QVERIFY(!PresentationLayout::getInstance(nullptr)->mediaFrame());
        // The cast gives null when the slot is missing, and the check below tests that before it
        // asks for the view.
        auto *strip = qobject_cast<ViewSlot *>(lobbyTree->findChild<QQuickItem *>(QStringLiteral("publishersSlot")));
        QVERIFY(strip && strip->view());
        for (QQuickItem *view : areaViews())
            QCOMPARE(occurrences(root(), view), 1);

        // A name the shell does not know keeps the layout and its arrangement, and tells nothing.
        global->changeLayout(QStringLiteral("grid_layout"));
        QCOMPARE(changes, 1);
        QCOMPARE(LobbyLayout::getInstance(nullptr)->tree(), lobbyTree);

        // Content full screen arranges the presenter alone but keeps the current layout.
        global->setContentFullScreen(true);
        QCOMPARE(changes, 1);
        QCOMPARE(global->layoutName(), QStringLiteral("lobby_layout"));
        // The presenter-only layout would answer -1; 1 is the lobby's index, so the current layout
        // is still the lobby although the presenter alone is shown.
        QCOMPARE(global->layoutManager()->index(), 1);
        QCOMPARE(occurrences(root(), PresenterModel::getInstance()->view()), 1);
        QCOMPARE(occurrences(root(), global->infoPanel()), 0);
        QCOMPARE(occurrences(root(), ChatModel::getInstance()->view()), 0);
        QCOMPARE(m_app->window()->visibility(), QWindow::FullScreen);

        global->setContentFullScreen(false);
        QCOMPARE(changes, 1);
        // The tree is asked for again, because returning from full screen may have built a new one
        // and the earlier pointer may no longer be valid.
        QCOMPARE(LobbyLayout::getInstance(nullptr)->tree()->parentItem(), root());
        QCOMPARE(occurrences(root(), ChatModel::getInstance()->view()), 1);
        QVERIFY(m_app->window()->visibility() != QWindow::FullScreen);
    }

    void presenterOnlyShowsThePresenterAloneWithAStripOfNoSize()
    {
        start();
        auto *layout = PresenterOnlyLayout::getInstance(root());
        QCOMPARE(layout->container(), static_cast<QQuickItem *>(root()));
        layout->organize();
        // The strip still receives its view, but inside a clipping holder of zero size, so it
        // stays part of the tree without any of it being drawn.
        QQuickItem *holder = layout->tree()->findChild<QQuickItem *>(QStringLiteral("publishersHolder"));
        QVERIFY(holder->clip());
        QCOMPARE(holder->size(), QSizeF(0, 0));
        auto *strip = qobject_cast<ViewSlot *>(holder->findChild<QQuickItem *>(QStringLiteral("publishersSlot")));
        QVERIFY(strip->view());
        QCOMPARE(strip->view()->size(), QSizeF(0, 0));
        // The presenter takes the root view less the padding.
        QQuickItem *presenter = PresenterModel::getInstance()->view();
        // Sizes settle only while events are processed, so the width is waited for; the height can
        // then be compared directly. The padding takes 10 in all from each direction.
        QTRY_COMPARE(presenter->width(), root()->width() - 10);
        QCOMPARE(presenter->height(), root()->height() - 10);
    }

    void playbackPlacesNoInformationBar()
    {
        start(QStringLiteral("playback"));
        GlobalModel *global = GlobalModel::getInstance();
        QCOMPARE(occurrences(root(), global->infoPanel()), 0);
        QCOMPARE(occurrences(root(), PresenterModel::getInstance()->view()), 1);
        // The lobby is arranged directly, without a named layout change. It must leave out the
        // information bar too, while the chat, which the lobby does place, shows that the
        // arrangement took effect.
        LobbyLayout::getInstance(root())->organize();
        QCOMPARE(occurrences(root(), global->infoPanel()), 0);
        QCOMPARE(occurrences(root(), ChatModel::getInstance()->view()), 1);
    }

    void theMediaOwnersBlockFollowsTheAttendanceChanges()
    {
        start();
        QCOMPARE(mediaNoteColumn(), QList<QQuickItem *>{noteSlot()}); // no media owner: the note alone

        MediaModel *media = MediaModel::getInstance();
        // Naming an owner is followed by the attendance event, since the column is built anew on
        // that event.
        media->setOwner(QStringLiteral("maryam"));
        raiseAttendanceChanged();
        QList<QQuickItem *> column = mediaNoteColumn();
        QCOMPARE(column.size(), 2);
        auto *frame = qobject_cast<MediaFrame *>(column.first());
        QVERIFY(frame);
        QCOMPARE(column.last(), noteSlot());
        QCOMPARE(occurrences(frame, media->ownerMediaContainter()), 1);
        raiseAttendanceChanged(); // already there: not built twice
        QCOMPARE(mediaNoteColumn().size(), 2);
        // The same pointer as before proves that the frame was kept, not replaced by an equal one.
        QCOMPARE(mediaNoteColumn().first(), frame);

        // His video moves into the presenter area: the frame leaves the column.
        QPointer<MediaFrame> gone(frame);
        media->getUserMediaModel(QStringLiteral("maryam"))->setOnPresenter(true);
        raiseAttendanceChanged();
        QCOMPARE(mediaNoteColumn(), QList<QQuickItem *>{noteSlot()});
        // The frame leaves the column at once but may be destroyed later, so its end is waited for
        // with events running.
        QTRY_VERIFY(gone.isNull());

        // And back: the block is rebuilt at the top.
        media->getUserMediaModel(QStringLiteral("maryam"))->setOnPresenter(false);
        raiseAttendanceChanged();
        column = mediaNoteColumn();
        QCOMPARE(column.size(), 2);
        QVERIFY(qobject_cast<MediaFrame *>(column.first()));

        // Another layout ends the handling of this arrangement, even before its containers go.
        QPointer<QQuickItem> oldColumn = PresentationLayout::getInstance(nullptr)->tree()->findChild<QQuickItem *>(
            QStringLiteral("mediaNoteColumn"));
        GlobalModel::getInstance()->changeLayout(QStringLiteral("lobby_layout"));
        // This is the same change that took the frame out of the column above. If the old
        // arrangement still listened, its column would drop from 2 items to 1.
        media->getUserMediaModel(QStringLiteral("maryam"))->setOnPresenter(true);
        raiseAttendanceChanged();
        // The old column must still exist for its count to mean anything, so the test waits for
        // nothing after the layout change.
        QVERIFY(oldColumn);
        QCOMPARE(oldColumn->property("count").toInt(), 2);
        QVERIFY(!PresentationLayout::getInstance(nullptr)->mediaFrame());
        // The lobby has no media owner panel, so the owner's container must not be found anywhere
        // under the root view.
        QCOMPARE(occurrences(root(), media->ownerMediaContainter()), 0);
    }

    void theLobbyRunsRightToLeftWithItsShares()
    {
        start();
        GlobalModel::getInstance()->changeLayout(QStringLiteral("lobby_layout"));
        QQuickItem *attendance = AttendanceModel::getInstance()->view();
        QQuickItem *note = NoteModel::getInstance()->view();
        QQuickItem *presenter = PresenterModel::getInstance()->view();
        QQuickItem *chat = ChatModel::getInstance()->view();
        // Positions mean nothing until the first layout pass has given the views a width.
        QTRY_VERIFY(attendance->width() > 0 && chat->width() > 0);
        auto *strip = qobject_cast<ViewSlot *>(
            LobbyLayout::getInstance(nullptr)->tree()->findChild<QQuickItem *>(QStringLiteral("publishersSlot")));

        // The views have different parents, so they are compared in scene coordinates. From right
        // to left the upper row holds attendance, note and presenter, and the lower row holds chat
        // and the publishers' strip.
        const QRectF a = sceneRect(attendance), n = sceneRect(note), p = sceneRect(presenter), c = sceneRect(chat);
        const QRectF s = sceneRect(strip);
        // The first child of a row at its right edge.
        QVERIFY(a.left() > n.right());
        QVERIFY(n.left() > p.right());
        QVERIFY(c.left() > s.right());
        const qreal rowWidth = a.right() - p.left();
        // The measured row includes its dividers, while the shares are taken from what the
        // dividers leave. A row of 1012 with two dividers of 6 gives 150 / 1012, about 0.148,
        // which the tolerance of 0.01 accepts.
        QVERIFY(qAbs(a.width() / rowWidth - 0.15) < 0.01);
        QVERIFY(qAbs(n.width() / rowWidth - 0.15) < 0.01);
        QVERIFY(qAbs(c.width() / (c.right() - s.left()) - 0.30) < 0.01);
        const qreal boxHeight = c.bottom() - a.top();
        // The attendance view is as high as the upper row, which takes 70% of the box; the chat's
        // row below it gets the rest.
        QVERIFY(qAbs(a.height() / boxHeight - 0.70) < 0.01);
        QVERIFY(c.top() > a.bottom());
    }
};

QTEST_MAIN(tst_Layouts)
#include "tst_Layouts.moc"
