#include "WhiteboardFixture.h"
#include "presenter/pointer/model/PointerModel.h"
#include "presenter/whiteboard/events/WhiteboardEvent.h"
#include "presenter/whiteboard/view/Panzoom2.h"
#include "presenter/whiteboard/view/SlideContainer.h"
#include "presenter/whiteboard/view/TopMenubar.h"
#include "presenter/whiteboard/view/Whiteboard.h"
#include "presenter/whiteboard/view/ZoomSprite.h"

#include <QSignalSpy>

namespace {

/// The view as QML completes it.
class TestWhiteboard : public Whiteboard
{
public:
    using Whiteboard::componentComplete;
};

class TestTopBar : public TopMenubar
{
public:
    using TopMenubar::componentComplete;
};

/// The visible-area records written on a tab's object since the last call.
struct Written
{
    double zoom;
    bool hasCentre;
    QPointF centre;
    double rotation;
};

} // namespace

/// The desktop whiteboard view's logic without its layout: a viewport of a known size, the slide
/// container and the view over a fake media server. Shares, re-shares 500 ms after every size
/// change, fits, applies what others share, and keeps to the user's own view whatever should not
/// be written.
class tst_WhiteboardView : public QObject
{
    Q_OBJECT
    std::unique_ptr<WhiteboardFixture> f;
    std::unique_ptr<Panzoom2> panzoom;
    std::unique_ptr<SlideContainer> slides;
    std::unique_ptr<QQuickItem> panel;
    std::unique_ptr<TestWhiteboard> view;
    FakeSharedObject *board = nullptr;
    qsizetype seen = 0;

    void make_parts(QSizeF viewport = {600, 600})
    {
        panel = std::make_unique<QQuickItem>();
        panzoom = std::make_unique<Panzoom2>(panel.get());
        panzoom->setSize(viewport);
        slides = std::make_unique<SlideContainer>();
        view = std::make_unique<TestWhiteboard>();
        view->setPanzoom(panzoom.get());
        view->setSlideLoader(slides.get());
        view->setPresenterPanel(panel.get());
    }

    void make(const QString &user = u"teacher"_s, bool host = true, QSizeF viewport = {600, 600})
    {
        f = std::make_unique<WhiteboardFixture>(user, host);
        panel = std::make_unique<QQuickItem>();
        panzoom = std::make_unique<Panzoom2>(panel.get());
        panzoom->setSize(viewport);
        slides = std::make_unique<SlideContainer>();
        view = std::make_unique<TestWhiteboard>();
        view->setPanzoom(panzoom.get());
        view->setSlideLoader(slides.get());
        view->setPresenterPanel(panel.get());
        view->componentComplete();
        // Taking the tab opens its object at once.
        board = f->answerOpen();
        seen = board->writes.size();
    }

    /// The presenter area closes the object of a tab it sets again; the view opens it again.
    void setCurrent(int index)
    {
        const qsizetype calls = f->connection->calls.size();
        f->report(u"current_panel#"_s, index);
        if (f->connection->calls.size() > calls) {
            f->connection->answer(int(f->connection->calls.size()) - 1);
            board = f->connection->lastObject();
            seen = 0;
            board->report({});
        }
    }

    QList<Written> written()
    {
        QList<Written> out;
        for (qsizetype i = seen; i < board->writes.size(); ++i) {
            if (!board->writes.at(i).first.startsWith(u"visible_area#"_s))
                continue;
            const QVariantMap r = board->writes.at(i).second.toMap();
            const QVariantMap c = r.value(u"centerPoint"_s).toMap();
            out.append({r.value(u"zoom"_s).toDouble(), !c.isEmpty(),
                        QPointF(c.value(u"x"_s).toDouble(), c.value(u"y"_s).toDouble()),
                        r.value(u"rotation"_s).toDouble()});
        }
        seen = board->writes.size();
        return out;
    }

private Q_SLOTS:
    void cleanup()
    {
        view.reset();
        slides.reset();
        panzoom.reset();
        panel.reset();
        f.reset();
    }

    void aHolderFitsTheBlankBoardAndResharesAfterEachSizeChange()
    {
        make();
        QCOMPARE(view->documentWidth(), 800.0);
        QCOMPARE(view->documentHeight(), 600.0);
        QCOMPARE(view->viewState(), Whiteboard::PUBLISHER_STATE);
        // A tab change fits the width: the 600 by 450 box over the 800 wide board.
        setCurrent(0);
        QList<Written> w = written();
        QCOMPARE(w.size(), 1);
        QCOMPARE(w[0].zoom, 0.75);
        // The zoom shows at once, though the tab never had a centre; the record carries where the
        // viewport stands.
        QCOMPARE(panzoom->zoomScale(), 0.75);
        QVERIFY(w[0].hasCentre);
        QCOMPARE(w[0].centre, QPointF(0, 0));
        // Two size changes so far (creation and the tab change), each re-shared once, 500 ms on.
        f->scheduler->advance(499);
        QVERIFY(written().isEmpty());
        f->scheduler->advance(1);
        QCOMPARE(written().size(), 2);
        // Three layouts of the slide viewer close together give three re-shares.
        for (int i = 0; i < 3; ++i) {
            WhiteboardEvent e(WhiteboardEvent::CONTENT_SIZE_CHANGED);
            PresenterModel::getInstance()->dispatchEvent(e);
            f->scheduler->advance(100);
        }
        f->scheduler->advance(500);
        w = written();
        QCOMPARE(w.size(), 3);
        for (const Written &r : w)
            QCOMPARE(r.zoom, 0.75);
    }

    void everyRecordCarriesTheRotationAndNoneIsApplied()
    {
        make();
        // Past the re-share of the creation.
        f->scheduler->advance(500);
        f->report(u"visible_area#0"_s,
                  QVariantMap{{u"zoom"_s, 2.0},
                              {u"centerPoint"_s, QVariantMap{{u"x"_s, 0.25}, {u"y"_s, 0.5}}},
                              {u"rotation"_s, 90.0}},
                  board);
        QCOMPARE(panzoom->zoomScale(), 2.0);
        // The scroll is animated over 1000 ms.
        f->scheduler->advance(1100);
        QCOMPARE(panzoom->hscrollValue(), 0.25);
        QCOMPARE(panzoom->vscrollValue(), 0.5);
        QCOMPARE(panzoom->zoomLayer()->zoomTransform().m12(), 0.0);
        written();
        panzoom->scrollByUser(300, 0);
        const QList<Written> w = written();
        QCOMPARE(w.size(), 1);
        QCOMPARE(w[0].rotation, 90.0);
        QCOMPARE(w[0].zoom, 2.0);
        QCOMPARE(w[0].centre.x(), 0.5);
    }

    void aFollowersOwnScrollStaysLocal()
    {
        make(u"student1"_s, false);
        QCOMPARE(view->viewState(), Whiteboard::SUBSCRIBER_STATE);
        setCurrent(0);
        f->scheduler->advance(1000);
        QCOMPARE(view->pendingReshares(), 0);
        f->report(u"visible_area#0"_s,
                  QVariantMap{{u"zoom"_s, 2.0}, {u"centerPoint"_s, QVariantMap{{u"x"_s, 0.0}, {u"y"_s, 0.0}}}}, board);
        panzoom->scrollByUser(150, 300);
        QVERIFY(written().isEmpty());
        WhiteboardModel *tab = f->tab();
        QCOMPARE(view->model(), tab);
        QCOMPARE(tab->centerPoint(), QPointF(0.25, 0.5));
        QCOMPARE(tab->zoom(), 2.0);
    }

    void withFollowingOffAHoldersChangesStayLocalAndUnqueued()
    {
        make();
        PresenterModel::getInstance()->setSync(false);
        panzoom->setZoomScale(2);
        panzoom->scrollByUser(150, 0);
        view->fitPage();
        f->scheduler->advance(1000);
        QVERIFY(written().isEmpty());
        QCOMPARE(f->tab()->centerPoint()->x(), panzoom->hscrollValue());
        // Following on again: the tab's object reopens and nothing stale goes out with it.
        PresenterModel::getInstance()->setSync(true);
        f->scheduler->advance(1000);
        setCurrent(0);
        for (int call = 0; call < f->connection->calls.size(); ++call)
            f->connection->answer(call);
        for (const auto &o : std::as_const(f->connection->objects)) {
            if (!o || !o->name().contains(u"whiteboard_0"_s))
                continue;
            o->report({});
            const qsizetype from = o == board ? seen : 0;
            for (qsizetype k = from; k < o->writes.size(); ++k) {
                const QVariantMap r = o->writes.at(k).second.toMap();
                // Only the fit of the tab change, at the zoom it fits to, may go out now.
                QVERIFY2(!o->writes.at(k).first.startsWith(u"visible_area"_s) || r.value(u"zoom"_s).toDouble() == 0.75,
                         qPrintable(o->writes.at(k).first));
            }
        }
    }

    void aTabThatIsNotCurrentIsNeitherFittedNorShared()
    {
        make();
        setCurrent(0);
        f->scheduler->advance(500);
        written();
        // A placeholder becomes current: the view stays on its whiteboard tab.
        f->report(u"current_panel#"_s, 1);
        QCOMPARE(view->model(), f->tab(0));
        QCOMPARE(view->pendingReshares(), 0);
        view->fitWidth();
        panzoom->scrollByUser(0, 100);
        f->scheduler->advance(1000);
        QVERIFY(written().isEmpty());
        QCOMPARE(f->tab(0)->centerPoint()->y(), panzoom->vscrollValue());
    }

    void fitsWaitForADocumentAndABox_data()
    {
        QTest::addColumn<QSizeF>("viewport");
        QTest::addColumn<bool>("fits");
        QTest::newRow("measured") << QSizeF(600, 600) << true;
        QTest::newRow("not measured") << QSizeF(0, 0) << false;
    }

    void fitsWaitForADocumentAndABox()
    {
        QFETCH(QSizeF, viewport);
        QFETCH(bool, fits);
        make(u"teacher"_s, true, viewport);
        view->fitPage();
        QCOMPARE(written().size(), fits ? 1 : 0);
        if (!fits) {
            // The fit asked for runs once the viewport has its box.
            panzoom->setSize(QSizeF(1000, 600));
            const QList<Written> w = written();
            QCOMPARE(w.size(), 1);
            QCOMPARE(w[0].zoom, 1.0);
        }
    }

    void aPinchScalesOnlyTheViewportWithinTheSharedBounds()
    {
        make();
        written();
        view->pinchStep(1.5, 2.5);
        QCOMPARE(panzoom->zoomScale(), 2.0);
        QCOMPARE(f->tab()->zoom(), 1.0);
        QVERIFY(written().isEmpty());
        // The next share carries it.
        panzoom->scrollByUser(10, 10);
        QCOMPARE(written().value(0).zoom, 2.0);
        // However far the fingers spread or close, the shared zoom stays one that every client takes.
        for (int i = 0; i < 20; ++i)
            view->pinchStep(3, 3);
        QCOMPARE(panzoom->zoomScale(), 20.0);
        panzoom->scrollByUser(10, 10);
        QCOMPARE(written().value(0).zoom, 20.0);
        for (int i = 0; i < 40; ++i)
            view->pinchStep(0.25, 0.25);
        QCOMPARE(panzoom->zoomScale(), 0.05);
        panzoom->scrollByUser(-10, -10);
        QCOMPARE(written().value(0).zoom, 0.05);
        QCOMPARE(f->tab()->zoom(), 0.05);
    }

    void theZoomSliderSharesItsZoomBeforeAnyCentre()
    {
        f = std::make_unique<WhiteboardFixture>();
        make_parts();
        TestTopBar top;
        view->setTopMenuBar(&top);
        top.componentComplete();
        view->componentComplete();
        board = f->answerOpen();
        seen = board->writes.size();
        QVERIFY(!f->tab()->centerPoint());
        top.zoomSliderMoved(150);
        const QList<Written> w = written();
        QCOMPARE(w.size(), 1);
        QCOMPARE(w[0].zoom, 1.5);
        QCOMPARE(panzoom->zoomScale(), 1.5);
    }

    void theMarginsGoToThePointer()
    {
        make(u"teacher"_s, true, QSizeF(1000, 600));
        QCOMPARE(PointerModel::getInstance()->marginX(), 100.0);
        QCOMPARE(PointerModel::getInstance()->marginY(), 0.0);
    }
};

QTEST_MAIN(tst_WhiteboardView)
#include "tst_WhiteboardView.moc"
