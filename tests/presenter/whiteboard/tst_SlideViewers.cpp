#include "WhiteboardFixture.h"
#include "presenter/whiteboard/view/AnimatedSlideViewer.h"
#include "presenter/whiteboard/view/SimpleSlideViewer.h"
#include "presenter/whiteboard/view/SlideContainer.h"
#include "presenter/whiteboard/view/SlidePaths.h"
#include "presenter/whiteboard/view/SlidePlayerKit.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include "core/framework/LoginToken.h"

namespace {

/// A scripted slide-player kit: one presentation whose slides and steps the test moves.
class FakeSteps : public ISlideStepController
{
public:
    int current = 0;
    int count = 3;
    QList<int> played;
    int currentStep() const override { return current; }
    int stepCount() const override { return count; }
    void playFrom(int step) override
    {
        played << step;
        current = step;
    }
};

class FakeController : public ISlidePlaybackController
{
public:
    int index = 0;
    QList<int> asked;
    FakeSteps steps;
    int currentSlideIndex() const override { return index; }
    void gotoSlide(int i) override
    {
        asked << i;
        index = i;
        steps.current = 0;
        Q_EMIT slideChanged();
    }
    ISlideStepController *currentSlide() override { return &steps; }
    /// The kit moves by itself.
    void wander(int i)
    {
        index = i;
        Q_EMIT slideChanged();
    }
};

class FakePlayer : public ISlidePlayer
{
public:
    FakeController controller;
    ISlidePlaybackController *playbackController() override { return &controller; }
    int slideCount() const override { return 9; }
    double windowWidth() const override { return 720; }
    double windowHeight() const override { return 540; }
};

class FakeContainer : public ISlidePlayerContainer
{
public:
    FakePlayer *playerObject = nullptr;
    ISlidePlayer *player() override { return playerObject; }
    void announce(bool presentation)
    {
        Q_EMIT initialised(presentation);
        if (presentation)
            Q_EMIT playerAvailable();
    }
};

class FakeKit : public ISlidePlayerKit
{
public:
    QStringList loads;
    FakePlayer player;
    QPointer<FakeContainer> last;
    std::unique_ptr<ISlidePlayerContainer> load(const QString &location) override
    {
        loads << location;
        auto c = std::make_unique<FakeContainer>();
        c->playerObject = &player;
        last = c.get();
        return c;
    }
};

} // namespace

/// The slide viewers without a server: refused document names, the retry waits, and the animated
/// viewer driving a scripted kit.
class tst_SlideViewers : public QObject
{
    Q_OBJECT
    std::unique_ptr<WhiteboardFixture> f;

    WhiteboardModel *slideTab(const QString &kind, const QString &file)
    {
        f->report(u"panel_bg#1"_s, kind + u"*"_s + file);
        f->report(u"current_panel#"_s, 1);
        return f->tab(1);
    }

private Q_SLOTS:
    void cleanup()
    {
        ISlidePlayerKit::install(nullptr);
        f.reset();
    }

    void documentNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("safe");

        QTest::newRow("plain") << u"Lecture 1.pdf"_s << true;
        QTest::newRow("in a folder") << u"week1/Lecture.pdf"_s << true;
        QTest::newRow("two dots inside a segment") << u"a..b.pdf"_s << true;
        QTest::newRow("two dots starting a segment") << u"a/..b"_s << true;
        QTest::newRow("Persian name") << u"درس یکم.pdf"_s << true;
        QTest::newRow("parent") << u".."_s << false;
        QTest::newRow("parent first") << u"../secret"_s << false;
        QTest::newRow("parent between slashes") << u"a/../b"_s << false;
        QTest::newRow("parent between backslashes") << u"a\\..\\b"_s << false;
        QTest::newRow("parent last") << u"a/.."_s << false;
        QTest::newRow("this folder") << u"./a"_s << false;
        QTest::newRow("absolute") << u"/etc/passwd"_s << false;
        QTest::newRow("network share") << u"\\\\server\\share"_s << false;
        QTest::newRow("drive") << u"C:\\slides"_s << false;
        QTest::newRow("scheme") << u"http://elsewhere/x"_s << false;
        QTest::newRow("file scheme") << u"file:///tmp/x"_s << false;
        QTest::newRow("empty segment") << u"a//b"_s << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("control character") << u"a\nb"_s << false;
    }

    void documentNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, safe);
        QCOMPARE(slidepaths::isSafeDocumentName(name), safe);
        QCOMPARE(slidepaths::simpleSlideFile(name, 1).has_value(), safe);
        if (safe)
            QCOMPARE(*slidepaths::simpleSlideFile(name, 3), name + u"/slide-3.png"_s);
    }

    void retryWaitsGrowToHalfAMinute_data()
    {
        QTest::addColumn<int>("failures");
        QTest::addColumn<int>("waitMs");
        QTest::newRow("first") << 1 << 1000;
        QTest::newRow("second") << 2 << 2000;
        QTest::newRow("third") << 3 << 4000;
        QTest::newRow("fifth") << 5 << 16000;
        QTest::newRow("sixth") << 6 << 30000;
        QTest::newRow("many") << 40 << 30000;
    }

    void retryWaitsGrowToHalfAMinute()
    {
        QFETCH(int, failures);
        QFETCH(int, waitMs);
        QCOMPARE(SimpleSlideViewer::retryDelayMs(failures), waitMs);
    }

    void aRefusedNameIsNeverAskedFor()
    {
        f = std::make_unique<WhiteboardFixture>();
        WhiteboardModel *tab = slideTab(u"simple"_s, u"../../etc"_s);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"refused the slide"_s));
        SlideContainer container;
        container.setModel(tab);
        QCOMPARE(container.containerState(), SlideContainer::SIMPLE_STATE);
        SimpleSlideViewer *viewer = container.simpleSlideViewer();
        QVERIFY(viewer);
        QCOMPARE(viewer->loadsStarted(), 0);
        QVERIFY(viewer->location().isEmpty());
        QCOMPARE(viewer->viewerState(), SimpleSlideViewer::PRELOADER);
        QCOMPARE(container.documentWidth(), 320.0);
        QCOMPARE(container.documentHeight(), 240.0);
    }

    void aSlideIsOnlyEverDecodedAsAnImage()
    {
        QTemporaryDir repository;
        QVERIFY(repository.isValid());
        const QString folder = QDir(repository.path()).filePath(u"converted_simple/Deck.pdf"_s);
        QVERIFY(QDir().mkpath(folder));
        QFile code(QDir(folder).filePath(u"slide-1.png"_s));
        QVERIFY(code.open(QIODevice::WriteOnly));
        code.write("import QtQuick\nItem { Component.onCompleted: Qt.quit() }\n");
        code.close();
        f = std::make_unique<WhiteboardFixture>(u"teacher"_s, true, QString(),
                                                QVariantMap{{u"protocol"_s, u"file:"_s}, {u"host"_s, QString()}});
        f->session.setRepositoryPath(repository.path());
        WhiteboardModel *tab = slideTab(u"simple"_s, u"Deck.pdf"_s);
        SlideContainer container;
        container.setModel(tab);
        SimpleSlideViewer *viewer = container.simpleSlideViewer();
        f->scheduler->advance(0);
        // Not an image: a failure, asked for again later, nothing else.
        QCOMPARE(viewer->failures(), 1);
        QCOMPARE(viewer->viewerState(), SimpleSlideViewer::PRELOADER);
        QImage slide(64, 48, QImage::Format_RGB32);
        slide.fill(Qt::white);
        QVERIFY(slide.save(QDir(folder).filePath(u"slide-1.png"_s), "PNG"));
        f->scheduler->advance(1000);
        f->scheduler->advance(0);
        QCOMPARE(viewer->viewerState(), SimpleSlideViewer::MAIN);
        QCOMPARE(viewer->naturalSize(), QSize(64, 48));
    }

    void aSlideFromTheWebHostCarriesTheLoginCookie()
    {
        // A web host on loopback that answers every request with a slide and keeps what it was sent.
        QTcpServer host;
        QVERIFY(host.listen(QHostAddress::LocalHost));
        QByteArray request;
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        QImage slide(32, 24, QImage::Format_RGB32);
        slide.fill(Qt::white);
        QVERIFY(slide.save(&png, "PNG"));
        connect(&host, &QTcpServer::newConnection, this, [&] {
            QTcpSocket *socket = host.nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [&, socket] {
                request += socket->readAll();
                if (!request.contains("\r\n\r\n"))
                    return;
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\nContent-Length: " +
                              QByteArray::number(png.data().size()) + "\r\n\r\n" + png.data());
                socket->disconnectFromHost();
            });
        });
        const QString authority = u"127.0.0.1:%1"_s.arg(host.serverPort());
        QVERIFY(LoginToken::set(u"abc123"_s, QUrl(u"http://"_s + authority + u"/"_s)));
        f = std::make_unique<WhiteboardFixture>(u"teacher"_s, true, QString(),
                                                QVariantMap{{u"protocol"_s, u"http:"_s}, {u"host"_s, authority}});
        f->session.setRepositoryPath(u"/Quilo/repo/r"_s);
        WhiteboardModel *tab = slideTab(u"simple"_s, u"Deck.pdf"_s);
        SlideContainer container;
        container.setModel(tab);
        SimpleSlideViewer *viewer = container.simpleSlideViewer();
        QVERIFY(viewer);
        QVERIFY2(viewer->location().startsWith(u"http://"_s + authority), qPrintable(viewer->location()));
        QTRY_COMPARE(viewer->viewerState(), SimpleSlideViewer::MAIN);
        QVERIFY2(request.contains("Cookie: quilo_session=abc123"), request.constData());
        LoginToken::clear();
    }

    void withoutAKitAnAnimatedDocumentIsNotAvailable()
    {
        f = std::make_unique<WhiteboardFixture>();
        WhiteboardModel *tab = slideTab(u"animated"_s, u"Deck"_s);
        SlideContainer container;
        container.setModel(tab);
        QCOMPARE(container.containerState(), SlideContainer::ANIMATED_STATE);
        f->scheduler->advance(5000);
        QCOMPARE(container.animatedSlideViewer()->viewerState(), AnimatedSlideViewer::UNAVAILABLE);
    }

    void theAnimatedViewerDrivesTheKit()
    {
        f = std::make_unique<WhiteboardFixture>();
        FakeKit kit;
        ISlidePlayerKit::install(&kit);
        WhiteboardModel *tab = slideTab(u"animated"_s, u"Deck"_s);
        tab->setCurrentPageIndex(4);
        SlideContainer container;
        container.setModel(tab);
        AnimatedSlideViewer *viewer = container.animatedSlideViewer();
        // One wait of 2000 ms before the load.
        f->scheduler->advance(1999);
        QVERIFY(kit.loads.isEmpty());
        f->scheduler->advance(1);
        QCOMPARE(kit.loads.size(), 1);
        QVERIFY(kit.loads[0].endsWith(u"/converted_animated/Deck.png"_s));
        // The same document again does nothing.
        viewer->setDocumentSource(u"Deck"_s);
        f->scheduler->advance(3000);
        QCOMPARE(kit.loads.size(), 1);

        kit.last->announce(true);
        FakeController &c = kit.player.controller;
        QCOMPARE(c.asked, QList<int>{3});
        QCOMPARE(tab->numOfSlides(), 9.0);
        QCOMPARE(viewer->size(), QSizeF(720, 540));
        QCOMPARE(container.documentWidth(), 720.0);

        // Steps: within the slide's range only.
        c.steps.played.clear();
        viewer->changePageStep(4, 2);
        viewer->changePageStep(4, 3);
        viewer->changePageStep(4, -1);
        QCOMPARE(c.steps.played, QList<int>{2});

        // The kit wanders off by itself: pulled back to the tab's page about a second later.
        c.asked.clear();
        c.wander(6);
        f->scheduler->advance(999);
        QVERIFY(c.asked.isEmpty());
        f->scheduler->advance(1);
        QCOMPARE(c.asked, QList<int>{3});
    }

    void aNewDocumentRestartsTheOneWait()
    {
        f = std::make_unique<WhiteboardFixture>();
        FakeKit kit;
        ISlidePlayerKit::install(&kit);
        WhiteboardModel *tab = slideTab(u"animated"_s, u"First"_s);
        SlideContainer container;
        container.setModel(tab);
        f->scheduler->advance(1500);
        container.animatedSlideViewer()->setDocumentSource(u"Second"_s);
        f->scheduler->advance(1500);
        QVERIFY(kit.loads.isEmpty());
        f->scheduler->advance(500);
        QCOMPARE(kit.loads.size(), 1);
        QVERIFY(kit.loads[0].endsWith(u"/Second.png"_s));
        f->scheduler->advance(5000);
        QCOMPARE(kit.loads.size(), 1);
    }

    void aFileThatIsNoPresentationLeavesTheViewerEmpty()
    {
        f = std::make_unique<WhiteboardFixture>();
        FakeKit kit;
        ISlidePlayerKit::install(&kit);
        WhiteboardModel *tab = slideTab(u"animated"_s, u"NotADeck"_s);
        SlideContainer container;
        container.setModel(tab);
        f->scheduler->advance(2000);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"not a presentation"_s));
        kit.last->announce(false);
        QCOMPARE(container.animatedSlideViewer()->viewerState(), AnimatedSlideViewer::UNAVAILABLE);
        QCOMPARE(tab->numOfSlides(), -1.0);
    }
};

QTEST_MAIN(tst_SlideViewers)
#include "tst_SlideViewers.moc"
