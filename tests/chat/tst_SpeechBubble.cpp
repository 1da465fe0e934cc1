#include "chat/view/ChatBubble.h"
#include "chat/view/PathSink.h"
#include "chat/view/SpeechBubble.h"

#include <QImage>
#include <QPainter>
#include <QtTest>
#include <cmath>

namespace {

/// Writes each segment as text with values rounded to 1/1000, so paths compare exactly.
class RecordingSink : public PathSink
{
public:
    static QString n(double v)
    {
        const double r = std::round(v * 1000) / 1000;
        return QString::number(r == 0 ? 0 : r, 'g', 10);
    }
    void moveTo(double x, double y) override { segments << QStringLiteral("M %1 %2").arg(n(x), n(y)); }
    void lineTo(double x, double y) override { segments << QStringLiteral("L %1 %2").arg(n(x), n(y)); }
    void curveTo(double cx, double cy, double x, double y) override
    {
        segments << QStringLiteral("Q %1 %2 %3 %4").arg(n(cx), n(cy), n(x), n(y));
    }
    QStringList segments;
};

} // namespace

class tst_SpeechBubble : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void paths_data()
    {
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<double>("r");
        QTest::addColumn<QPointF>("tip");
        QTest::addColumn<QStringList>("segments");

        // The chat row's bubble: body (10, 0, 102, 85), radius 2, tip (0, 2). c1 = 0.586, c2 = 1.172;
        // the tail height is min(85 - 4, max(20, 17)) = 20, so the tail runs from y 22 to the tip and
        // back to y 2.
        QTest::newRow("chat row, tail on the left") << QRectF(10, 0, 102, 85) << 2.0 << QPointF(0, 2)
                                                    << QStringList{QStringLiteral("M 112 83"),
                                                                   QStringLiteral("Q 112 83.828 111.414 84.414"),
                                                                   QStringLiteral("Q 110.828 85 110 85"),
                                                                   QStringLiteral("L 12 85"),
                                                                   QStringLiteral("Q 11.172 85 10.586 84.414"),
                                                                   QStringLiteral("Q 10 83.828 10 83"),
                                                                   QStringLiteral("L 10 22"),
                                                                   QStringLiteral("L 0 2"),
                                                                   QStringLiteral("L 10 2"),
                                                                   QStringLiteral("L 10 2"),
                                                                   QStringLiteral("Q 10 1.172 10.586 0.586"),
                                                                   QStringLiteral("Q 11.172 0 12 0"),
                                                                   QStringLiteral("L 110 0"),
                                                                   QStringLiteral("Q 110.828 0 111.414 0.586"),
                                                                   QStringLiteral("Q 112 1.172 112 2"),
                                                                   QStringLiteral("L 112 83")};
        QTest::newRow("no radius draws no corners")
            << QRectF(10, 0, 50, 40) << 0.0 << QPointF(0, 2)
            << QStringList{QStringLiteral("M 60 40"), QStringLiteral("L 10 40"), QStringLiteral("L 10 22"),
                           QStringLiteral("L 0 2"),   QStringLiteral("L 10 2"),  QStringLiteral("L 10 0"),
                           QStringLiteral("L 60 0"),  QStringLiteral("L 60 40")};
        // A tip below the middle of the bottom edge: the tail leaves the bottom edge, corners rounded.
        QTest::newRow("tail on the bottom")
            << QRectF(0, 0, 100, 50) << 0.0 << QPointF(30, 80)
            << QStringList{QStringLiteral("M 100 50"), QStringLiteral("L 50 50"), QStringLiteral("L 30 80"),
                           QStringLiteral("L 30 50"),  QStringLiteral("L 0 50"),  QStringLiteral("L 0 0"),
                           QStringLiteral("L 100 0"),  QStringLiteral("L 100 50")};
        // A tip inside the body draws no tail at all.
        QTest::newRow("tip inside, no tail")
            << QRectF(0, 0, 100, 50) << 0.0 << QPointF(50, 25)
            << QStringList{QStringLiteral("M 100 50"), QStringLiteral("L 0 50"), QStringLiteral("L 0 0"),
                           QStringLiteral("L 100 0"), QStringLiteral("L 100 50")};
        // A tip at the top-right corner cuts that corner to the tip.
        QTest::newRow("corner cut to the tip") << QRectF(0, 0, 100, 50) << 10.0 << QPointF(104, -4)
                                               << QStringList{QStringLiteral("M 100 40"),
                                                              QStringLiteral("Q 100 44.142 97.071 47.071"),
                                                              QStringLiteral("Q 94.142 50 90 50"),
                                                              QStringLiteral("L 10 50"),
                                                              QStringLiteral("Q 5.858 50 2.929 47.071"),
                                                              QStringLiteral("Q 0 44.142 0 40"),
                                                              QStringLiteral("L 0 10"),
                                                              QStringLiteral("Q 0 5.858 2.929 2.929"),
                                                              QStringLiteral("Q 5.858 0 10 0"),
                                                              QStringLiteral("L 90 0"),
                                                              QStringLiteral("L 104 -4"),
                                                              QStringLiteral("L 100 10"),
                                                              QStringLiteral("L 100 40")};
    }
    void paths()
    {
        QFETCH(QRectF, rect);
        QFETCH(double, r);
        QFETCH(QPointF, tip);
        QFETCH(QStringList, segments);
        RecordingSink sink;
        SpeechBubble::drawSpeechBubble(sink, rect, r, tip.x(), tip.y());
        QCOMPARE(sink.segments, segments);
    }

    void coloursByRole_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<quint32>("outline");
        QTest::addColumn<quint32>("fillTo");
        QTest::newRow("teacher") << 2 << quint32(0x0087F5) << quint32(0x7DD8FF);
        QTest::newRow("student") << 1 << quint32(0x00D607) << quint32(0xBEEEEE);
        QTest::newRow("administrator like a student") << 3 << quint32(0x00D607) << quint32(0xBEEEEE);
        QTest::newRow("empty item") << 0 << quint32(0x00D607) << quint32(0xBEEEEE);
    }
    void coloursByRole()
    {
        QFETCH(int, role);
        QFETCH(quint32, outline);
        QFETCH(quint32, fillTo);
        const ChatBubble::Colours c = ChatBubble::coloursFor(role);
        QCOMPARE(c.outline, outline);
        QCOMPARE(c.fillFrom, quint32(0xFFFFFF));
        QCOMPARE(c.fillTo, fillTo);
        QCOMPARE(ChatBubble::bodyRect(100, 100), QRectF(10, 0, 102, 85));
    }

    void aMirroredBubblePointsItsTailToTheRight_data()
    {
        QTest::addColumn<bool>("mirrored");
        QTest::newRow("left to right") << false;
        QTest::newRow("right to left") << true;
    }
    void aMirroredBubblePointsItsTailToTheRight()
    {
        QFETCH(bool, mirrored);
        ChatBubble bubble;
        bubble.setSize(QSizeF(120, 60));
        bubble.setTextWidth(90);
        bubble.setMirrored(mirrored);
        QImage image(120, 60, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        bubble.paint(&painter);
        painter.end();
        // The tail's tip stands 10 px outside the body, at the top; the other side has no tail.
        auto inked = [&](int x) {
            for (int y = 0; y < 12; ++y)
                if (qAlpha(image.pixel(x, y)) > 0)
                    return true;
            return false;
        };
        QCOMPARE(inked(2), !mirrored);
        QCOMPARE(inked(117), mirrored);
        // The text stands inside the body on either side.
        const qreal x = ChatBubble::textX(120, 90, mirrored);
        const QRectF body = ChatBubble::bodyRect(90, 60);
        const QRectF shownBody = mirrored ? QRectF(120 - body.right(), body.y(), body.width(), body.height()) : body;
        QVERIFY(x >= shownBody.left() && x + 90 <= shownBody.right());
    }
};

QTEST_GUILESS_MAIN(tst_SpeechBubble)
#include "tst_SpeechBubble.moc"
