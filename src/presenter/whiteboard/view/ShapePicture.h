#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <memory>
#include <vector>

class WhiteboardShape;

/// The pixels one shape paints into a page image of a given size, kept run-length coded: each row
/// a few bytes of runs that skip what the shape leaves transparent, keep a long stretch of one
/// colour as that colour, the edges of the shape's own colour as one coverage byte a pixel, and
/// the rest as the pixels themselves. Nothing is lost: the pixels laid are the ones rasterized. A
/// page image is the pictures of its shapes laid over each other in slot order; laying pictures
/// over a rectangle of it gives the same pixels whatever the rectangle, so a page drawn in tiles,
/// a region redrawn after a change and the whole page drawn at once agree pixel for pixel, and a
/// change costs one shape's rasterizing plus laying the pictures under it.
class ShapePicture
{
public:
    /// Where the picture lies in the page image; its pixels outside are transparent.
    QRect rect() const { return m_rect; }
    /// Lays the picture over a premultiplied ARGB image (source over), within the clip only.
    void drawOver(QImage &image, const QRect &clip) const;
    void drawOver(uchar *bits, qsizetype bytesPerLine, const QRect &clip) const;
    /// What the picture keeps, in bytes.
    size_t bytes() const;

private:
    friend class ShapePictureMaker;
    QRect m_rect;
    quint32 m_tint = 0;               // the premultiplied colour whose coverage the tinted runs keep
    std::vector<quint32> m_rowStarts; // where each row's runs start, and the end
    // Each run starts with a byte: its kind in the top two bits (skip, one colour, literal
    // pixels, tinted coverage), its length in the others, or 0 there and the length in the two
    // bytes that follow; then the colour, the pixels or the coverage bytes.
    std::vector<uchar> m_runs;
};

/// Rasterizes shapes for a page image of one size, one at a time, through a scratch image of that
/// size and a painter kept open on it. One maker belongs to one thread.
class ShapePictureMaker
{
public:
    /// textsInEditors: text boxes keep their outlines only (editors show their texts).
    ShapePictureMaker(const QSize &pixels, bool textsInEditors);
    ~ShapePictureMaker();
    ShapePictureMaker(const ShapePictureMaker &) = delete;
    ShapePictureMaker &operator=(const ShapePictureMaker &) = delete;

    /// The shape's picture; nothing when it paints no pixel of the image.
    std::shared_ptr<const ShapePicture> make(const WhiteboardShape &shape);
    QSize size() const { return m_size; }
    bool textsInEditors() const { return m_textsInEditors; }

    /// Where a shape may leave paint in an image of that size, in whole pixels; empty for none.
    static QRect pixelsOf(const WhiteboardShape &shape, const QSize &pixels);
    /// Sets a painter to draw in page units over an image of that size.
    static void toUnits(QPainter &painter, const QSize &pixels);
    /// Paints a shape as the page image shows it.
    static void drawShape(QPainter &painter, const WhiteboardShape &shape, bool textsInEditors);

private:
    QSize m_size;
    bool m_textsInEditors;
    QImage m_scratch;
    std::unique_ptr<QPainter> m_painter;
};
