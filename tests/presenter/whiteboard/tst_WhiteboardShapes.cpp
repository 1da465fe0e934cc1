/*
 * Checks whiteboard shapes from two sides: the record they exchange and the pixels they paint. For
 * the record, expected AMF0 bytes are built by hand with Amf0Bytes and compared with the codec's
 * output, then records are decoded and rebuilt through WhiteboardShape::fromRecord(), which must
 * also refuse bad input. For painting, render() draws a shape on a transparent 100 by 100 image,
 * and the tests probe single pixels or count the painted ones. Nothing is shared between the tests
 * except these helpers and one data table.
 */
#include "presenter/whiteboard/vo/Circle.h"
#include "presenter/whiteboard/vo/Handshape.h"
#include "presenter/whiteboard/vo/Line.h"
#include "presenter/whiteboard/vo/Move.h"
#include "presenter/whiteboard/vo/Rectangle.h"
#include "presenter/whiteboard/vo/Select.h"
#include "presenter/whiteboard/vo/Text.h"
#include "protocol/amf/Amf0.h"

#include <QImage>
#include <QtEndian>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

/// AMF0 bytes written by hand, independent of the codec: an anonymous object, members in the
/// given order.
struct Amf0Bytes
{
    // Collects just what the methods append. The object marker 0x03 and the closing 00 00 09 are
    // written by the caller, so a nested object can be built in a second instance and appended.
    QByteArray b;
    // A member name has no type marker: a 16-bit length, high byte first, then the characters.
    // "type" becomes 00 04 74 79 70 65.
    void key(const char *k)
    {
        const quint16 n = quint16(qstrlen(k));
        b.append(char(n >> 8)).append(char(n & 0xff)).append(k);
    }
    // Marker 0x00 followed by the eight bytes of the double, highest first. The value 1 is written
    // as 3f f0 and six zero bytes.
    void number(const char *k, double v)
    {
        key(k);
        b.append(char(0x00));
        // Copies the bit pattern into an integer so that the shifts give the same byte order on
        // any host.
        quint64 bits;
        memcpy(&bits, &v, 8);
        for (int i = 7; i >= 0; --i)
            b.append(char((bits >> (i * 8)) & 0xff));
    }
    // Marker 0x01 and one byte, 1 or 0.
    void boolean(const char *k, bool v)
    {
        key(k);
        b.append(char(0x01)).append(char(v ? 1 : 0));
    }
    void text(const char *k, const char *v)
    {
        key(k);
        const quint16 n = quint16(qstrlen(v));
        b.append(char(0x02)).append(char(n >> 8)).append(char(n & 0xff)).append(v);
    }
};

// Starts fully transparent, so a pixel with an alpha above 0 was touched by the shape. Coordinates
// in the tests must stay below 100 to be seen.
QImage canvas()
{
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QImage render(const WhiteboardShape &shape)
{
    QImage image = canvas();
    QPainter p(&image);
    shape.draw(p);
    return image;
}

// Counts a pixel of any opacity, so faint edge pixels count as well. A result of 0 therefore means
// that the shape left no trace.
int paintedPixels(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) > 0;
    return n;
}

} // namespace

/// Shape records: their exact AMF0 bytes, the rebuild by type with its wire checks, and how each
/// kind paints.
class tst_WhiteboardShapes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Pins the wire form of a line byte by byte, then reads it back, so a change of a key, its
    // order or its type fails here.
    void lineRecordBytes()
    {
        Line line;
        line.startx = 10;
        line.starty = 20;
        line.endx = 30;
        line.endy = 40;
        line.posStartX = 10;
        line.posStartY = 20;
        line.posEndX = 30;
        line.posEndY = 40;
        line.lineWidth = 2;
        // The largest 32-bit value must survive as unsigned. On the wire it is a double, which
        // holds it exactly; read as a signed int it would come back wrong.
        line.lineColor = 4294967295u;
        line.lineAlpha = 1;
        line.id = 77;
        line.index = 3;
        // Members in the codec's key order (sorted), each once.
        Amf0Bytes e;
        e.b.append(char(0x03));
        // The flags were not set above, yet they are expected: members at their default are
        // written too.
        e.boolean("deleted", false);
        e.number("endx", 30);
        e.number("endy", 40);
        e.number("id", 77);
        e.number("index", 3);
        e.number("lineAlpha", 1);
        e.number("lineColor", 4294967295.0);
        e.number("lineWidth", 2);
        e.number("posEndX", 30);
        e.number("posEndY", 40);
        e.number("posStartX", 10);
        e.number("posStartY", 20);
        e.boolean("selected", false);
        e.number("startx", 10);
        e.number("starty", 20);
        // The type was not set by this test; it comes from Line itself.
        e.number("type", 1);
        e.boolean("updated", false);
        // An empty name, 00 00, followed by the end marker 09 closes the object.
        e.b.append(char(0)).append(char(0)).append(char(0x09));
        const QByteArray bytes = ozo::amf::encodeAmf0({line.toRecord()});
        QCOMPARE(bytes.toHex(' '), e.b.toHex(' '));

        QVariantList decoded;
        QVERIFY(ozo::amf::decodeAmf0(bytes, &decoded));
        // The result owns the shape, so the Line pointer below is valid just as long as this
        // variable lives.
        std::unique_ptr<WhiteboardShape> back = WhiteboardShape::fromRecord(decoded.value(0));
        auto *l = dynamic_cast<Line *>(back.get());
        QVERIFY(l);
        QCOMPARE(l->lineColor, 4294967295u);
        QCOMPARE(l->index, 3);
        QCOMPARE(l->endy, 40.0);
    }

    void tapRecordBytes()
    {
        Handshape tap;
        tap.lineWidth = 3;
        tap.lineColor = 255;
        tap.lineAlpha = 1;
        tap.addPoint(30, 40);
        tap.addPoint(30, 40);
        // Pressing and releasing in one place gives two equal points. Settling moves the second by
        // one unit, from (30, 40) to (31, 41), so the stroke has some length.
        tap.settleTap();
        tap.index = 0;
        Amf0Bytes e;
        e.b.append(char(0x03));
        e.boolean("deleted", false);
        e.number("id", 0);
        e.number("index", 0);
        e.number("lineAlpha", 1);
        e.number("lineColor", 255);
        e.number("lineWidth", 3);
        // The strict array of the two points: the tap's point and one unit down and right of it.
        e.key("points");
        // Marker 0x0a and a four-byte count of 2. The elements follow without names, each a
        // complete object with its own end marker.
        e.b.append(char(0x0a)).append(QByteArray::fromHex("00000002"));
        for (const QPointF p : {QPointF(30, 40), QPointF(31, 41)}) {
            Amf0Bytes point;
            point.b.append(char(0x03));
            point.number("x", p.x());
            point.number("y", p.y());
            point.b.append(char(0)).append(char(0)).append(char(0x09));
            e.b.append(point.b);
        }
        // The box stays at the tapped point, 30 and 40 for both corners; the settled second point
        // does not widen it.
        e.number("posEndX", 30);
        e.number("posEndY", 40);
        e.number("posStartX", 30);
        e.number("posStartY", 40);
        e.boolean("selected", false);
        e.number("type", 4);
        e.boolean("updated", false);
        e.b.append(char(0)).append(char(0)).append(char(0x09));
        QCOMPARE(ozo::amf::encodeAmf0({tap.toRecord()}).toHex(' '), e.b.toHex(' '));
    }

    // One row for each type value that make() has to accept here. The table also serves
    // deletedDrawsNothing(), so a type added here is checked there too.
    void roundTrip_data()
    {
        QTest::addColumn<int>("type");
        for (int t : {-1, 0, 1, 2, 3, 4, 5})
            QTest::newRow(qPrintable(QString::number(t))) << t;
    }
    void roundTrip()
    {
        QFETCH(int, type);
        std::unique_ptr<WhiteboardShape> shape = WhiteboardShape::make(type);
        QVERIFY(shape);
        // Values other than the defaults, so a field lost on the way shows up in the comparison.
        shape->index = 9;
        shape->deleted = true;
        if (auto *h = dynamic_cast<Handshape *>(shape.get())) {
            h->addPoint(1, 2);
            h->addPoint(3, 5);
            h->lineColor = 4294967295u;
        }
        if (auto *t = dynamic_cast<Text *>(shape.get())) {
            t->text = u"<p>سلام</p>"_s;
            t->isFinal = true;
            t->whiteboardIndex = 4;
            t->pageIndex = 2;
        }
        if (auto *r = dynamic_cast<Rectangle *>(shape.get()))
            r->fillColor = 4294967295u;
        const QByteArray bytes = ozo::amf::encodeAmf0({shape->toRecord()});
        QVariantList decoded;
        QVERIFY(ozo::amf::decodeAmf0(bytes, &decoded));
        const QVariantMap record = decoded.value(0).toMap();
        // These members must stay out of the record. The text's whiteboardIndex was set to 4
        // above, so its absence shows that it is left out on purpose and not for being unset.
        QVERIFY(!record.contains(u"textEditor"_s));
        QVERIFY(!record.contains(u"model"_s));
        QVERIFY(!record.contains(u"whiteboardModel"_s));
        QVERIFY(!record.contains(u"whiteboardIndex"_s));
        std::unique_ptr<WhiteboardShape> back = WhiteboardShape::fromRecord(decoded.value(0));
        QVERIFY(back);
        QCOMPARE(back->type, double(type));
        // The type number alone would not show that fromRecord() built the right class, so the
        // dynamic types are compared as well.
        QCOMPARE(typeid(*back).name(), typeid(*shape).name());
        // Compares records, not objects, so members that are not sent cannot make it fail.
        QCOMPARE(back->toRecord(), shape->toRecord());
        if (type == 5) {
            QCOMPARE(record.value(u"textFont"_s).toString(), u"Tahoma"_s);
            QCOMPARE(record.value(u"textFontSize"_s).toDouble(), 12.0);
        }
    }

    // Each row is meant to break one rule: an unknown, missing or fractional type, a number that
    // is not finite, an index outside 0 to 100000, or too much data.
    void rejected_data()
    {
        QTest::addColumn<QVariantMap>("record");
        QTest::newRow("type 9") << QVariantMap{{u"type"_s, 9}};
        QTest::newRow("type 6") << QVariantMap{{u"type"_s, 6}};
        QTest::newRow("type 8") << QVariantMap{{u"type"_s, 8}};
        QTest::newRow("no type") << QVariantMap{};
        QTest::newRow("type 1.5") << QVariantMap{{u"type"_s, 1.5}};
        QTest::newRow("NaN coordinate") << QVariantMap{{u"type"_s, 1}, {u"startx"_s, qQNaN()}};
        QTest::newRow("infinite box") << QVariantMap{{u"type"_s, 2}, {u"posEndX"_s, qInf()}};
        QTest::newRow("index above 100000") << QVariantMap{{u"type"_s, 1}, {u"index"_s, 100001}};
        QTest::newRow("negative index") << QVariantMap{{u"type"_s, 1}, {u"index"_s, -1}};
        // One more point than 100000. The points themselves are well formed, so the count is the
        // reason for the refusal.
        QVariantList many(100001, QVariantMap{{u"x"_s, 1}, {u"y"_s, 1}});
        QTest::newRow("too many points") << QVariantMap{{u"type"_s, 4}, {u"points"_s, many}};
        QTest::newRow("a point without numbers")
            << QVariantMap{{u"type"_s, 4}, {u"points"_s, QVariantList{QVariantMap{{u"x"_s, u"a"_s}}}}};
        // 140000 characters are 280000 bytes at two bytes each, above the 262144 of 256 KiB.
        // Counted as one byte each they would pass, so the limit is on the UTF-16 size.
        QTest::newRow("text above 256 KiB") << QVariantMap{{u"type"_s, 5}, {u"text"_s, QString(140000, u'a')}};
    }
    void rejected()
    {
        QFETCH(QVariantMap, record);
        // A refused record gives a null pointer, so callers have to test the result before using
        // it.
        QVERIFY(!WhiteboardShape::fromRecord(record));
    }

    // Only the type is given, so what is read back is what the shape had before the record was
    // applied. A short record is accepted, not refused.
    void defaultsKeptForMissingFields()
    {
        std::unique_ptr<WhiteboardShape> s = WhiteboardShape::fromRecord(QVariantMap{{u"type"_s, 5}});
        auto *t = dynamic_cast<Text *>(s.get());
        QVERIFY(t);
        QCOMPARE(t->startx, 1.0);
        QCOMPARE(t->textFont, u"Tahoma"_s);
        // The largest double is still a finite number, unlike the infinity that rejected() expects
        // to be refused.
        QCOMPARE(t->posStartX, std::numeric_limits<double>::max());
    }

    void reversedRectangleCoversTheSameBox()
    {
        Rectangle a;
        a.startx = 10, a.starty = 10, a.endx = 60, a.endy = 50;
        a.lineColor = 0xff0000, a.fillColor = 0x00ff00, a.lineWidth = 1;
        Rectangle b = a;
        // Both corners trade places, as if drawn from (60, 50) back to (10, 10). The two images
        // must be equal pixel for pixel.
        std::swap(b.startx, b.endx);
        std::swap(b.starty, b.endy);
        QCOMPARE(render(a), render(b));
        const QImage img = render(a);
        // The middle of the box, (10 + 60) / 2 and (10 + 50) / 2, shows the fill; (80, 80) lies
        // outside and must stay empty.
        QCOMPARE(img.pixel(35, 30), qRgb(0, 255, 0));
        QCOMPARE(qAlpha(img.pixel(80, 80)), 0);
    }

    void noColourDrawsNothing_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("rectangle") << 2;
        QTest::newRow("ellipse") << 3;
        QTest::newRow("line") << 1;
        QTest::newRow("freehand") << 4;
    }
    void noColourDrawsNothing()
    {
        QFETCH(int, type);
        std::unique_ptr<WhiteboardShape> s = WhiteboardShape::make(type);
        if (auto *r = dynamic_cast<Rectangle *>(s.get())) {
            r->startx = 10, r->starty = 10, r->endx = 60, r->endy = 50;
            r->lineColor = r->fillColor = WhiteboardShape::NO_COLOR;
            // A width of 4 would give a clearly visible border, so an empty image is due to the
            // colour and not to a zero width.
            r->lineWidth = 4;
        } else if (auto *l = dynamic_cast<Line *>(s.get())) {
            l->startx = 10, l->starty = 10, l->endx = 60, l->endy = 50;
            l->lineColor = WhiteboardShape::NO_COLOR;
            l->lineWidth = 4;
        } else if (auto *h = dynamic_cast<Handshape *>(s.get())) {
            h->addPoint(10, 10), h->addPoint(20, 30), h->addPoint(40, 40);
            h->lineColor = WhiteboardShape::NO_COLOR;
            h->lineWidth = 4;
        }
        QCOMPARE(paintedPixels(render(*s)), 0);
    }

    // NO_COLOR switches off the fill alone: the middle at (35, 30) stays transparent while the
    // left edge at x = 10 is painted.
    void noFillKeepsTheBorder()
    {
        Rectangle r;
        r.startx = 10, r.starty = 10, r.endx = 60, r.endy = 50;
        r.lineColor = 0x0000ff, r.fillColor = WhiteboardShape::NO_COLOR, r.lineWidth = 2;
        const QImage img = render(r);
        QCOMPARE(qAlpha(img.pixel(35, 30)), 0);
        QCOMPARE(img.pixel(10, 30), qRgb(0, 0, 255));
    }

    void freehand()
    {
        Handshape dot;
        dot.lineColor = 0, dot.lineWidth = 2;
        dot.addPoint(50, 50);
        // Two equal points without settleTap(): drawing alone must make the dot visible. The limit
        // of 30 pixels keeps it a dot of about the pen's size.
        dot.addPoint(50, 50);
        const QVariantMap before = dot.toRecord();
        const QImage img = render(dot);
        QVERIFY(paintedPixels(img) > 0);
        QVERIFY(paintedPixels(img) < 30);
        QVERIFY(qAlpha(img.pixel(50, 50)) > 0);
        QCOMPARE(dot.toRecord(), before); // the dot does not change the record

        Handshape stroke;
        stroke.lineColor = 0, stroke.lineWidth = 1;
        // Right along the top, then down. The probes sit in the middle of each leg, and (50, 50)
        // lies on the straight way back to the start, so it would be painted if the path were
        // closed or filled.
        stroke.addPoint(10, 10), stroke.addPoint(90, 10), stroke.addPoint(90, 90);
        const QImage s = render(stroke);
        QVERIFY(qAlpha(s.pixel(50, 10)) > 0);
        QVERIFY(qAlpha(s.pixel(90, 50)) > 0);
        QCOMPARE(qAlpha(s.pixel(50, 50)), 0);
        // The box follows the points and takes no account of the line width.
        QCOMPARE(stroke.box(), QRectF(10, 10, 80, 80));
    }

    void deletedDrawsNothing_data() { roundTrip_data(); }
    void deletedDrawsNothing()
    {
        QFETCH(int, type);
        // One record carries the fields of all the kinds, with a final text and three points, so
        // each type has something to draw if the deleted flag were ignored.
        std::unique_ptr<WhiteboardShape> s = WhiteboardShape::fromRecord(QVariantMap{
            {u"type"_s, type},
            {u"deleted"_s, true},
            {u"startx"_s, 10},
            {u"endx"_s, 80},
            {u"endy"_s, 80},
            {u"lineWidth"_s, 3},
            {u"isFinal"_s, true},
            {u"text"_s, u"x"_s},
            {u"points"_s, QVariantList{QVariantMap{{u"x"_s, 1}, {u"y"_s, 1}}, QVariantMap{{u"x"_s, 50}, {u"y"_s, 50}},
                                       QVariantMap{{u"x"_s, 60}, {u"y"_s, 20}}}}});
        QVERIFY(s);
        QCOMPARE(paintedPixels(render(*s)), 0);
    }

    void textShowsItsMarkupAsText()
    {
        // Tags are dropped, entities decoded and paragraphs parted by a line break, with none
        // after the last. Input that does not parse as markup, like the unclosed paragraph below,
        // comes back unchanged.
        QCOMPARE(Text::plainTextOf(u"<TextFlow><p><span>a &amp; b</span></p><p><span>c</span></p></TextFlow>"_s),
                 u"a & b\nc"_s);
        QCOMPARE(Text::plainTextOf(u"plain"_s), u"plain"_s);
        QCOMPARE(Text::plainTextOf(u"<p>broken"_s), u"<p>broken"_s);
        Text t;
        t.startx = 5, t.starty = 5, t.endx = 95, t.endy = 60;
        // The count for the box before it is final is the baseline; the final text must paint more
        // pixels than that.
        const int outline = paintedPixels(render(t));
        t.isFinal = true;
        t.text = u"<p><span>WWWW</span></p>"_s;
        QVERIFY(paintedPixels(render(t)) > outline);
    }
};

// The main() it supplies creates the application object, which Qt needs before text can be drawn
// with fonts.
QTEST_MAIN(tst_WhiteboardShapes)
#include "tst_WhiteboardShapes.moc"
