/*
 * Drives the whiteboard view in a real QQuickWindow against a fake connection, for a host and for
 * a student. start() builds the asset makers, factories, engine, fixture and window in dependency
 * order, and cleanup() takes them down after each test. The tests push panel state with
 * f->report(), answer pending registrations with answerAll(), and advance a manual scheduler, so
 * little depends on real time. Clicks and drags then go in as window mouse events, and results are
 * read back from the tab model, the QML items and the writes recorded on the fake shared object.
 */
#include "WhiteboardFixture.h"
#include "core/assets/MobileAssetsFactory.h"
#include "core/eventmanager/BaseModuleViewer.h"
#include "core/view/QmlViewFactory.h"
#include "presenter/assets/IPresenterAssets.h"
#include "presenter/assets/PresenterMobileAssets.h"
#include "presenter/pointer/assets/IPointerAssets.h"
#include "presenter/whiteboard/assets/IWhiteboardAssets.h"
#include "presenter/whiteboard/assets/WhiteboardMobileAssets.h"
#include "presenter/whiteboard/view/BottomMenubar.h"
#include "presenter/whiteboard/view/DrawablePanel.h"
#include "presenter/whiteboard/view/SimpleSlideViewer.h"
#include "presenter/whiteboard/view/SlideContainer.h"
#include "shell/QmlPlugins.h"
#include "support/ShellQmlFixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTemporaryDir>

/// The desktop whiteboard in its window, in Persian: a converted slide from the repository under
/// the drawing panel, its bars and menus for the holder, and shapes drawn with the menus' pens.
class tst_WhiteboardScreens : public QObject
{
    Q_OBJECT
    std::unique_ptr<QQmlEngine> m_engine;
    // Holds a raw pointer to m_engine, so it is created after the engine and released before it.
    std::unique_ptr<QmlViewFactory> m_views;
    std::unique_ptr<MobileAssetsFactory> m_assets;
    std::unique_ptr<QQuickWindow> m_window;
    // Replaced by each start(). Its connection records the calls, which is why m_answered has to
    // restart at 0 with it.
    std::unique_ptr<WhiteboardFixture> f;
    QTemporaryDir m_repository;
    // Index of the first recorded call that answerAll() has not looked at yet. It lets the tests
    // call answerAll() repeatedly without answering a registration twice.
    int m_answered = 0;

    // Searches from the window's content item and gives null for a name not in the tree. The tests
    // rely on that to tell an absent item from a hidden one.
    QQuickItem *item(const QString &name) const { return findItem(m_window->contentItem(), name); }

    /// Answers every registration asked for so far, each object with an empty first report.
    void answerAll()
    {
        // The size is read again on each pass, so calls that an answer itself triggers are handled
        // in the same run. Calls of other methods are stepped over but still counted in
        // m_answered.
        for (; m_answered < f->connection->calls.size(); ++m_answered) {
            if (f->connection->calls.at(m_answered).method != QLatin1String("registerSharedObject"))
                continue;
            // An answer may or may not create a shared object. Comparing the count before and
            // after keeps the empty report from going a second time to an object made by an
            // earlier answer.
            const qsizetype before = f->connection->objects.size();
            f->connection->answer(m_answered);
            if (f->connection->objects.size() > before && f->connection->lastObject())
                f->connection->lastObject()->report({});
        }
    }

    // Writes converted_simple/<doc>/slide-<page>.png under the temporary repository, so
    // "Lecture.pdf" with page 1 gives converted_simple/Lecture.pdf/slide-1.png. The view finds the
    // slide by this layout, so folder and file name must stay in step with it.
    void putSlide(const QString &doc, int page)
    {
        const QString folder = QDir(m_repository.path()).filePath(u"converted_simple/"_s + doc);
        QVERIFY(QDir().mkpath(folder));
        // The viewer's naturalSize() is later compared with exactly 424 by 600, so a change here
        // must be made there too.
        QImage slide(424, 600, QImage::Format_RGB32);
        slide.fill(QColor(0xfd, 0xfb, 0xf3));
        QPainter p(&slide);
        p.setPen(QColor(0x2b, 0x4a, 0x7a));
        QFont font(u"Sans"_s);
        font.setPixelSize(40);
        p.setFont(font);
        p.drawText(QRect(0, 40, 424, 80), Qt::AlignCenter, u"فیزیک ۱"_s);
        font.setPixelSize(22);
        p.setFont(font);
        p.drawText(QRect(20, 150, 384, 400), Qt::AlignRight | Qt::TextWordWrap,
                   u"اسلاید %1\nحرکت در یک بعد\nسرعت و شتاب"_s.arg(page));
        // Ends painting before the image is saved, so the file holds the finished picture.
        p.end();
        QVERIFY(slide.save(QDir(folder).filePath(u"slide-%1.png"_s.arg(page))));
    }

    // Takes both points in the item's own coordinates and maps them to the scene, because QTest's
    // mouse functions expect window positions. The stop halfway gives the tool a real move between
    // press and release, as a hand would.
    void drag(QQuickItem *on, QPointF from, QPointF to)
    {
        const QPoint a = on->mapToScene(from).toPoint();
        const QPoint b = on->mapToScene(to).toPoint();
        QTest::mousePress(m_window.get(), Qt::LeftButton, Qt::NoModifier, a);
        QTest::mouseMove(m_window.get(), (a + b) / 2);
        QTest::mouseMove(m_window.get(), b);
        QTest::mouseRelease(m_window.get(), Qt::LeftButton, Qt::NoModifier, b);
    }

private Q_SLOTS:
    // Runs after each test function, also a failed one. Each factory is uninstalled before the
    // object behind it is destroyed, so no global pointer outlives its target, and the fixture
    // goes while the window, views and engine it was started with still exist.
    void cleanup()
    {
        f.reset();
        m_window.reset();
        ViewFactory::install(nullptr);
        m_views.reset();
        m_engine.reset();
        GlobalModel::setAssetsFactory(nullptr);
        m_assets.reset();
        // The makers are installed process-wide, so empty ones are put back to keep one test's
        // assets out of the next.
        MobileAssetsFactory::installMaker<IPresenterAssets>({});
        MobileAssetsFactory::installMaker<IPointerAssets>({});
        MobileAssetsFactory::installMaker<IWhiteboardAssets>({});
    }

    // Called by the tests and not run as one, since Qt Test runs just the slots without
    // parameters. Makers and both factories must be in place before the fixture is built, because
    // the presenter view is fetched right after it.
    void start(const QString &user, bool host)
    {
        QVERIFY(m_repository.isValid());
        putSlide(u"Lecture.pdf"_s, 1);
        m_answered = 0;
        PresenterMobileAssets::install();
        WhiteboardMobileAssets::install();
        m_assets = std::make_unique<MobileAssetsFactory>();
        GlobalModel::setAssetsFactory(m_assets.get());
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(u"qrc:/qt/qml"_s);
        m_views = std::make_unique<QmlViewFactory>(m_engine.get());
        ViewFactory::install(m_views.get());
        // The repository is a folder on this machine, reached as a file location.
        f = std::make_unique<WhiteboardFixture>(user, host, QString(),
                                                QVariantMap{{u"protocol"_s, u"file:"_s}, {u"host"_s, QString()}});
        // The path belongs to the fixture's session, so it can be set no earlier than here, and it
        // must be set before a test reports a document.
        f->session.setRepositoryPath(m_repository.path());
        m_window = std::make_unique<QQuickWindow>();
        m_window->resize(1000, 700);
        QQuickItem *presenter = PresenterModel::getInstance()->view();
        QVERIFY(presenter);
        // This sets the visual parent, not the QObject owner, so the window shows the view without
        // taking over its lifetime.
        presenter->setParentItem(m_window->contentItem());
        presenter->setSize(QSizeF(1000, 700));
        m_window->show();
        // Mouse events and grabWindow() need a window that is really on screen, so no test goes on
        // before it is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void theHoldersBoardWithASlideMenusAndShapes()
    {
        start(u"teacher"_s, true);
        // The number after # ties these reports to one panel, and current_panel# picks it, here 0.
        // In these tests a file_ready of 3 or 2 shows the board and 0 shows the progress panel.
        f->report(u"panel_bg#0"_s, u"simple*Lecture.pdf"_s);
        f->report(u"file_ready#0"_s, 3);
        f->report(u"current_panel#"_s, 0);
        QTRY_VERIFY(item(u"whiteboardView"_s));
        answerAll();
        auto *slides = qobject_cast<SlideContainer *>(item(u"slideLoader"_s));
        QVERIFY(slides);
        // The viewer comes after the container, so the macro spins the event loop until it is
        // there.
        QTRY_VERIFY(slides->simpleSlideViewer());
        SimpleSlideViewer *viewer = slides->simpleSlideViewer();
        // The file is read at once and reported on the scheduler's next turn.
        f->scheduler->advance(0);
        QCOMPARE(viewer->viewerState(), SimpleSlideViewer::MAIN);
        QCOMPARE(viewer->naturalSize(), QSize(424, 600));
        // The holder's page view fits the slide into the board.
        clickItem(m_window.get(), item(u"fitPageBtn"_s));
        QTRY_VERIFY(item(u"btnRect"_s));

        // A rectangle without a border, filled blue.
        clickItem(m_window.get(), item(u"btnRect"_s));
        QCOMPARE(f->tab()->selectedTool(), int(WhiteboardModel::RECTANGLE));
        QCOMPARE(BottomMenubar::getInstance()->barState(), u"standardMenubar"_s);
        QTRY_VERIFY(item(u"standardMenu"_s) && item(u"standardMenu"_s)->isVisible());
        clickItem(m_window.get(), item(u"noBorderCheckbox"_s));
        // The checkbox changes two values at once: width 0 and the colour NO_COLOR. The fill is
        // chosen separately and must not bring the border back.
        QCOMPARE(f->tab()->lineWidth(), 0.0);
        QCOMPARE(f->tab()->lineColor(), WhiteboardModel::NO_COLOR);
        QQuickItem *fill = findItem(item(u"fillColorPicker"_s), u"swatch6"_s);
        QVERIFY(fill);
        clickItem(m_window.get(), fill);
        QCOMPARE(f->tab()->fillColor(), 0x1976d2u);
        // Picks up the registrations made since the first call, so the page is answered before
        // anything is drawn on it.
        answerAll();
        QQuickItem *panel = item(u"drawablePanel"_s);
        QVERIFY(panel);
        drag(panel, QPointF(panel->width() * 0.2, panel->height() * 0.55),
             QPointF(panel->width() * 0.5, panel->height() * 0.7));
        // A red line, width 5, through the line menu.
        clickItem(m_window.get(), item(u"btnLine"_s));
        QTRY_VERIFY(item(u"lineMenu"_s) && item(u"lineMenu"_s)->isVisible());
        QQuickItem *red = findItem(item(u"lineMenu"_s), u"swatch2"_s);
        clickItem(m_window.get(), red);
        QCOMPARE(f->tab()->lineColor(), 0xd32f2fu);
        // The pen is one: the freehand and rectangle menus show the colour the line menu picked.
        clickItem(m_window.get(), item(u"btnFreehand"_s));
        QTRY_VERIFY(item(u"freehandMenu"_s) && item(u"freehandMenu"_s)->isVisible());
        // Reads the pen's colour from the other menus' pickers, while the fill picker checked
        // below must keep its own blue.
        QCOMPARE(findItem(item(u"freehandMenu"_s), u"colorPicker"_s)->property("color").value<QColor>(),
                 QColor(0xd32f2f));
        QCOMPARE(findItem(item(u"standardMenu"_s), u"colorPicker"_s)->property("color").value<QColor>(),
                 QColor(0xd32f2f));
        QCOMPARE(item(u"fillColorPicker"_s)->property("color").value<QColor>(), QColor(0x1976d2));
        // The freehand tool is selected at this point, so the line tool has to be chosen again or
        // the next drag would draw a freehand stroke.
        clickItem(m_window.get(), item(u"btnLine"_s));
        QTRY_VERIFY(item(u"lineMenu"_s) && item(u"lineMenu"_s)->isVisible());
        f->tab()->updateProperties(u"lineWidth"_s, 5);
        drag(panel, QPointF(panel->width() * 0.15, panel->height() * 0.85),
             QPointF(panel->width() * 0.85, panel->height() * 0.8));
        // The server's echo of both shapes.
        FakeSharedObject *page = nullptr;
        // Does not stop at the first match, so the last object whose name contains the page is
        // taken, should there be several.
        for (const auto &o : std::as_const(f->connection->objects))
            if (o && o->name().contains(u"whiteboard_page_0_1"_s))
                page = o;
        QVERIFY(page);
        // Each drag must end in exactly one write: one for the rectangle and one for the line.
        QTRY_COMPARE(page->writes.size(), 2);
        f->echo(page);
        QTRY_COMPARE(panel->property("shapeCount").toInt(), 2);
        // The re-shares and the scroll animations run out.
        f->scheduler->advance(1500);
        saveArtifact(m_window.get(), u"whiteboard-slide-fa.png"_s);

        // Every tool, fit and zoom shows a picture bundled from the icon theme, the selected
        // tool its light variant on the skin's dark fill.
        const QStringList pictured{u"btnPointer"_s, u"btnSelect"_s,   u"btnLine"_s,     u"btnRect"_s,
                                   u"btnCircle"_s,  u"btnFreehand"_s, u"btnWhitePen"_s, u"btnEraser"_s,
                                   u"btnText"_s,    u"fitPageBtn"_s,  u"fitWidthBtn"_s};
        for (const QString &name : pictured) {
            QQuickItem *button = item(name);
            QVERIFY2(button, qPrintable(name));
            auto *label = qvariant_cast<QQuickItem *>(button->property("contentItem"));
            // A missing content item gives an empty URL, which fails the next check with the
            // button's name instead of crashing. The resource path is built from the URL:
            // qrc:/a/b.svg is looked up as :/a/b.svg.
            const QUrl shown = label ? label->property("shownSource").toUrl() : QUrl();
            QVERIFY2(shown.scheme() == u"qrc"_s && QFile::exists(u":"_s + shown.path()), qPrintable(name));
            // The line tool was the last one clicked, so its picture alone may come from a /dark/
            // folder.
            QCOMPARE(shown.path().contains(u"/dark/"_s), name == u"btnLine"_s);
        }
        {
            const QImage whole = m_window->grabWindow();
            const QRectF column = sceneRect(item(u"sideMenu"_s));
            // The grabbed image is in device pixels while the item's rectangle is in logical ones.
            // At a ratio of 2 the 360 high strip is 720 pixels of the image.
            const qreal ratio = m_window->effectiveDevicePixelRatio();
            const QImage tools =
                whole.copy(QRectF(column.topLeft() * ratio, QSizeF(column.width(), 360) * ratio).toRect());
            // Without this variable the picture is not saved and the test goes on. With it, the
            // strip is enlarged three times without smoothing, so single icon pixels stay visible.
            const QString folder = qEnvironmentVariable("OZO_TEST_ARTIFACTS");
            if (!folder.isEmpty())
                QVERIFY(tools.scaled(tools.size() * 3, Qt::KeepAspectRatio, Qt::FastTransformation)
                            .save(QDir(folder).filePath(u"whiteboard-tool-column-fa.png"_s)));
        }

        clickItem(m_window.get(), item(u"btnWhitePen"_s));
        QTRY_VERIFY(item(u"whitePenMenu"_s) && item(u"whitePenMenu"_s)->isVisible());
        saveArtifact(m_window.get(), u"whiteboard-white-pen-menu-fa.png"_s);
        QCOMPARE(BottomMenubar::getInstance()->barState(), u"whitePenMenubar"_s);

        // A text box: while its editor has the focus, its control bar stands in the options row.
        clickItem(m_window.get(), item(u"btnText"_s));
        QCOMPARE(BottomMenubar::getInstance()->barState(), u"blankMenubar"_s);
        drag(panel, QPointF(panel->width() * 0.15, panel->height() * 0.05),
             QPointF(panel->width() * 0.85, panel->height() * 0.15));
        QTRY_COMPARE(panel->property("editorCount").toInt(), 1);
        // The position counts all shapes, not just editors: the rectangle is 0, the line is 1, and
        // the text box is 2 although editorCount is 1.
        QQuickItem *box = qobject_cast<DrawablePanel *>(panel)->editorAt(2); // after the rectangle and the line
        QVERIFY(box);
        clickItem(m_window.get(), box);
        QTRY_VERIFY(box->property("focused").toBool());
        QTRY_VERIFY(findItem(item(u"bottomMenubar"_s), u"rteBarProper"_s));
        saveArtifact(m_window.get(), u"whiteboard-textbox-bar-fa.png"_s);
    }

    // The student gets the same three reports as the holder, so the differences checked here come
    // from the role given to start().
    void aStudentSeesTheBoardAndTheConversionProgress()
    {
        start(u"student1"_s, false);
        f->report(u"panel_bg#0"_s, u"simple*Lecture.pdf"_s);
        f->report(u"file_ready#0"_s, 3);
        f->report(u"current_panel#"_s, 0);
        QTRY_VERIFY(item(u"whiteboardView"_s));
        answerAll();
        f->scheduler->advance(0);
        auto *slides = qobject_cast<SlideContainer *>(item(u"slideLoader"_s));
        QVERIFY(slides && slides->simpleSlideViewer());
        QCOMPARE(slides->simpleSlideViewer()->viewerState(), SimpleSlideViewer::MAIN);
        // Top bar and board only: no tool column, no options row, no page buttons or fits.
        QCOMPARE(item(u"whiteboardView"_s)->property("viewState").toString(), u"subscriber_state"_s);
        // These two must not exist at all, while the buttons below exist but are hidden. Calling
        // isVisible() on them would crash if they were removed from the tree.
        QVERIFY(!item(u"sideMenu"_s));
        QVERIFY(!item(u"bottomMenubar"_s));
        QVERIFY(!item(u"nextPageButton"_s)->isVisible());
        QVERIFY(!item(u"fitPageBtn"_s)->isVisible());
        QVERIFY(item(u"pageTxt"_s)->isVisible());
        QVERIFY(item(u"zoomGroupLabel"_s)->isVisible());
        f->scheduler->advance(1500);
        saveArtifact(m_window.get(), u"whiteboard-student-fa.png"_s);

        // A document still converting: the container shows its progress.
        f->report(u"panel_bg#1"_s, u"simple*New.pdf"_s);
        // Panel 1 starts at 0, so choosing it swaps the board for the progress panel. The board
        // item stays in the tree, hidden, which is why it can still be asked for its visibility.
        f->report(u"file_ready#1"_s, 0);
        f->report(u"current_panel#"_s, 1);
        QTRY_VERIFY(item(u"whiteboardProgressPanel"_s) && item(u"whiteboardProgressPanel"_s)->isVisible());
        QVERIFY(!item(u"whiteboardView"_s)->isVisible());
        saveArtifact(m_window.get(), u"whiteboard-progress-fa.png"_s);
        // Its conversion ends: the board again, on the new document.
        f->report(u"file_ready#1"_s, 2);
        // The new value alone must bring the board back, with no second current_panel# report.
        QTRY_VERIFY(item(u"whiteboardView"_s)->isVisible());
        QVERIFY(!item(u"whiteboardProgressPanel"_s)->isVisible());
    }
};

// Supplies main() with the application object that windows and QML need. The moc include after it
// is required because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(tst_WhiteboardScreens)
#include "tst_WhiteboardScreens.moc"
