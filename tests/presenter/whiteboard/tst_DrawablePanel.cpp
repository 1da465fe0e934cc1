#include "WhiteboardFixture.h"
#include "presenter/whiteboard/view/DrawablePanel.h"
#include "presenter/whiteboard/view/DrawingEnabler.h"

#include <QImage>

namespace {
/// The panel as QML completes it.
class TestPanel : public DrawablePanel
{
public:
    using DrawablePanel::componentComplete;
};

int inkAt(const QImage &image, int x, int y)
{
    return qAlpha(image.pixel(x, y));
}
} // namespace

/// The drawing panel: its overlay follows the tool of the whiteboard that is current now, and its
/// cached page image is mended by reported shapes.
class tst_DrawablePanel : public QObject
{
    Q_OBJECT
    std::unique_ptr<WhiteboardFixture> f;

private Q_SLOTS:
    void cleanup() { f.reset(); }

    void theOverlayFollowsTheCurrentWhiteboard()
    {
        f = std::make_unique<WhiteboardFixture>();
        f->report(u"panel_bg#1"_s, u"blank"_s);
        TestPanel panel;
        panel.componentComplete();
        f->answerOpen();
        QVERIFY(panel.listening());
        f->tab(0)->setSelectedTool(WhiteboardModel::SELECT);
        QVERIFY(!panel.listening());
        f->report(u"current_panel#"_s, 1);
        f->answerOpen();
        QCOMPARE(panel.whiteboardModel(), f->tab(1));
        f->tab(1)->setSelectedTool(WhiteboardModel::LINE);
        QVERIFY(panel.listening());
        // The whiteboard that is no longer current does not switch the overlay.
        f->tab(0)->setSelectedTool(WhiteboardModel::SELECT);
        QVERIFY(panel.listening());
    }

    void reportedShapesMendThePageImage()
    {
        f = std::make_unique<WhiteboardFixture>();
        TestPanel panel;
        panel.componentComplete();
        FakeSharedObject *page = f->answerOpen();
        QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        panel.render(image);
        QCOMPARE(inkAt(image, 100, 100), 0);
        const QVariantMap rect{{u"type"_s, 2},       {u"index"_s, 0},      {u"startx"_s, 50},   {u"starty"_s, 50},
                               {u"endx"_s, 150},     {u"endy"_s, 150},     {u"lineColor"_s, 0}, {u"fillColor"_s, 255},
                               {u"posStartX"_s, 50}, {u"posStartY"_s, 50}, {u"posEndX"_s, 150}, {u"posEndY"_s, 150}};
        f->report(u"shape#0,1,0"_s, rect, page);
        image.fill(Qt::transparent);
        panel.render(image);
        QCOMPARE(image.pixel(100, 100), qRgb(0, 0, 255));
        QCOMPARE(panel.renderer().fullRenders(), 1);
        // Erased by a report: the region is drawn again, and the page is not.
        QVariantMap erased = rect;
        erased.insert(u"deleted"_s, true);
        f->report(u"shape#0,1,0"_s, erased, page);
        image.fill(Qt::transparent);
        panel.render(image);
        QCOMPARE(inkAt(image, 100, 100), 0);
        QCOMPARE(panel.renderer().fullRenders(), 1);
    }

    void aFinishedShapeIsInThePageImageBeforeItsEcho()
    {
        f = std::make_unique<WhiteboardFixture>();
        TestPanel panel;
        panel.componentComplete();
        f->answerOpen();
        QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        panel.render(image);
        f->tab()->setSelectedTool(WhiteboardModel::RECTANGLE);
        f->tab()->setFillColor(255);
        panel.enabler()->pointerDown({100, 100});
        panel.enabler()->pointerMove({200, 160});
        // Painted while it grows: over the page image, not in it.
        image.fill(Qt::transparent);
        panel.render(image);
        QCOMPARE(image.pixel(150, 130), qRgb(0, 0, 255));
        panel.enabler()->pointerUp({200, 200});
        image.fill(Qt::transparent);
        panel.render(image);
        QCOMPARE(image.pixel(150, 130), qRgb(0, 0, 255));
        QCOMPARE(panel.renderer().image().pixel(150, 130), qRgb(0, 0, 255));
        QCOMPARE(panel.renderer().fullRenders(), 1);
    }
};

QTEST_MAIN(tst_DrawablePanel)
#include "tst_DrawablePanel.moc"
