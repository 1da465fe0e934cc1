#include "presenter/whiteboard/view/ShapePicture.h"

#include "presenter/whiteboard/model/WhiteboardModel.h"
#include "presenter/whiteboard/vo/Text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

// Far enough past any image that clamping changes nothing, near enough for int pixels.
constexpr double kFar = 1e7;
// Equal pixels in a row from which on they are kept as one value.
constexpr int kSolidRun = 8;
// The kinds of run a picture's rows are made of.
enum RunKind
{
    Skip = 0,
    Solid = 1,
    Literal = 2,
    Tinted = 3
};

/// x * a / 255 per channel, rounded, two channels at a time.
inline quint32 byteMul(quint32 x, quint32 a)
{
    quint32 t = (x & 0xff00ffu) * a;
    t = (t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8;
    t &= 0xff00ffu;
    x = ((x >> 8) & 0xff00ffu) * a;
    x = x + ((x >> 8) & 0xff00ffu) + 0x800080u;
    x &= 0xff00ff00u;
    return x | t;
}

/// A premultiplied pixel over another.
inline quint32 over(quint32 source, quint32 under)
{
    return source + byteMul(under, 255 - (source >> 24));
}

} // namespace

void ShapePicture::drawOver(QImage &image, const QRect &clip) const
{
    if (image.isNull() || image.format() != QImage::Format_ARGB32_Premultiplied)
        return;
    drawOver(image.bits(), image.bytesPerLine(), clip.intersected(image.rect()));
}

void ShapePicture::drawOver(uchar *bits, qsizetype bytesPerLine, const QRect &clip) const
{
    const QRect area = clip.intersected(m_rect);
    if (area.isEmpty() || !bits)
        return;
    const int left = area.left(), end = area.right() + 1;
    const uchar *runs = m_runs.data();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(bits + y * bytesPerLine);
        const size_t row = size_t(y - m_rect.top());
        const uchar *at = runs + m_rowStarts[row];
        const uchar *const last = runs + m_rowStarts[row + 1];
        int from = m_rect.left();
        while (at < last && from < end) {
            const uchar head = *at++;
            int length = head & 63;
            if (length == 0) {
                length = at[0] | (at[1] << 8);
                at += 2;
            }
            const int kind = head >> 6;
            const int to = from + length;
            const int a = std::max(from, left), b = std::min(to, end);
            switch (kind) {
            case Skip:
                break;
            case Solid: {
                quint32 colour;
                std::memcpy(&colour, at, 4);
                at += 4;
                if (a >= b)
                    break;
                if (colour >> 24 == 255) {
                    std::fill(line + a, line + b, colour);
                } else {
                    for (int x = a; x < b; ++x)
                        line[x] = over(colour, line[x]);
                }
                break;
            }
            case Literal: {
                for (int x = a; x < b; ++x) {
                    quint32 pixel;
                    std::memcpy(&pixel, at + 4 * (x - from), 4);
                    line[x] = pixel >> 24 == 255 ? pixel : over(pixel, line[x]);
                }
                at += 4 * length;
                break;
            }
            default: {
                for (int x = a; x < b; ++x) {
                    const quint32 pixel = byteMul(m_tint, at[x - from]);
                    line[x] = pixel >> 24 == 255 ? pixel : over(pixel, line[x]);
                }
                at += length;
                break;
            }
            }
            from = to;
        }
    }
}

size_t ShapePicture::bytes() const
{
    return sizeof(*this) + m_rowStarts.capacity() * sizeof(quint32) + m_runs.capacity();
}

namespace {

/// The coverage that tints a colour into each pixel it can make.
class Tint
{
public:
    explicit Tint(quint32 colour) : m_colour(colour)
    {
        // The coverage that first gives each alpha; a pixel of that alpha can only come from
        // it or its next few.
        m_first.fill(-1);
        for (int c = 255; c >= 0; --c)
            m_first[size_t(byteMul(colour, quint32(c)) >> 24)] = qint16(c);
    }
    /// The coverage that makes the pixel exactly; -1 for none.
    int coverageOf(quint32 pixel) const
    {
        const int first = m_first[size_t(pixel >> 24)];
        if (first < 0)
            return -1;
        for (int c = first; c <= 255; ++c) {
            const quint32 made = byteMul(m_colour, quint32(c));
            if (made == pixel)
                return c;
            if (made >> 24 != pixel >> 24)
                break;
        }
        return -1;
    }

private:
    quint32 m_colour;
    std::array<qint16, 256> m_first;
};

/// Writes runs into a picture's bytes.
class RunWriter
{
public:
    explicit RunWriter(std::vector<uchar> &out) : m_out(out) {}

    void skip(int length)
    {
        while (length > 0) {
            const int n = std::min(length, 65535);
            head(Skip, n);
            length -= n;
        }
    }
    void solid(int length, quint32 colour)
    {
        while (length > 0) {
            const int n = std::min(length, 65535);
            head(Solid, n);
            put(colour);
            length -= n;
        }
    }
    /// A literal pixel or a tinted coverage, joined to the run before when of its kind.
    void add(int kind, quint32 value)
    {
        if (m_open != kind || m_count == 65535)
            open(kind);
        if (kind == Literal)
            put(value);
        else
            m_out.push_back(uchar(value));
        ++m_count;
    }
    /// Ends the literal or tinted run in progress.
    void close()
    {
        if (m_open < 0)
            return;
        if (m_count < 64) {
            // Its head kept room for a long length: move the pixels back over it.
            m_out[m_head] = uchar((m_open << 6) | m_count);
            m_out.erase(m_out.begin() + qsizetype(m_head) + 1, m_out.begin() + qsizetype(m_head) + 3);
        } else {
            m_out[m_head + 1] = uchar(m_count & 0xFF);
            m_out[m_head + 2] = uchar(m_count >> 8);
        }
        m_open = -1;
    }

private:
    void open(int kind)
    {
        close();
        m_open = kind;
        m_count = 0;
        m_head = m_out.size();
        m_out.insert(m_out.end(), {uchar(kind << 6), 0, 0});
    }
    void head(int kind, int length)
    {
        close();
        if (length < 64) {
            m_out.push_back(uchar((kind << 6) | length));
        } else {
            m_out.insert(m_out.end(), {uchar(kind << 6), uchar(length & 0xFF), uchar(length >> 8)});
        }
    }
    void put(quint32 value)
    {
        const size_t at = m_out.size();
        m_out.resize(at + 4);
        std::memcpy(m_out.data() + at, &value, 4);
    }

    std::vector<uchar> &m_out;
    int m_open = -1;
    int m_count = 0;
    size_t m_head = 0;
};

} // namespace

ShapePictureMaker::ShapePictureMaker(const QSize &pixels, bool textsInEditors)
    : m_size(pixels), m_textsInEditors(textsInEditors)
{
    if (pixels.isEmpty())
        return;
    m_scratch = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    if (m_scratch.isNull())
        return;
    m_scratch.fill(Qt::transparent);
    m_painter = std::make_unique<QPainter>(&m_scratch);
    toUnits(*m_painter, pixels);
}

ShapePictureMaker::~ShapePictureMaker() = default;

std::shared_ptr<const ShapePicture> ShapePictureMaker::make(const WhiteboardShape &shape)
{
    const QRect rect = pixelsOf(shape, m_size);
    if (rect.isEmpty() || !m_painter)
        return nullptr;
    // The scratch is cleared under the shape's reach, the shape drawn unclipped at its place, and
    // the reach read back: no shape paints past its reach, so nothing else of the scratch is read.
    const qsizetype stride = m_scratch.bytesPerLine();
    uchar *bits = m_scratch.bits();
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        std::memset(bits + y * stride + rect.left() * 4, 0, size_t(rect.width()) * 4);
    drawShape(*m_painter, shape, m_textsInEditors);

    auto picture = std::make_shared<ShapePicture>();
    picture->m_rect = rect;
    const int width = rect.width();
    const auto rowOf = [&](int y) {
        return reinterpret_cast<const quint32 *>(m_scratch.constScanLine(y)) + rect.left();
    };
    // The tint is the most opaque colour painted: a shape of one colour paints it where it
    // covers a pixel whole and a share of it along its edges.
    for (int y = rect.top(); y <= rect.bottom() && picture->m_tint >> 24 != 255; ++y) {
        const quint32 *row = rowOf(y);
        for (int x = 0; x < width; ++x)
            if (row[x] >> 24 > picture->m_tint >> 24)
                picture->m_tint = row[x];
    }
    if (picture->m_tint == 0)
        return nullptr; // nothing painted
    const Tint tint(picture->m_tint);
    picture->m_rowStarts.reserve(size_t(rect.height()) + 1);
    RunWriter out(picture->m_runs);
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        out.close();
        picture->m_rowStarts.push_back(quint32(picture->m_runs.size()));
        const quint32 *row = rowOf(y);
        int x = 0;
        while (x < width) {
            int same = x + 1;
            if (row[x] == 0) {
                while (same + 4 <= width && (row[same] | row[same + 1] | row[same + 2] | row[same + 3]) == 0)
                    same += 4;
            }
            while (same < width && row[same] == row[x])
                ++same;
            if (row[x] == 0) {
                if (same < width) // what ends a row transparent needs no run
                    out.skip(same - x);
            } else if (same - x >= kSolidRun) {
                out.solid(same - x, row[x]);
            } else {
                for (int i = x; i < same; ++i) {
                    const int c = tint.coverageOf(row[i]);
                    if (c >= 0)
                        out.add(Tinted, quint32(c));
                    else
                        out.add(Literal, row[i]);
                }
            }
            x = same;
        }
    }
    out.close();
    picture->m_rowStarts.push_back(quint32(picture->m_runs.size()));
    picture->m_runs.shrink_to_fit();
    return picture;
}

QRect ShapePictureMaker::pixelsOf(const WhiteboardShape &shape, const QSize &pixels)
{
    if (shape.deleted || pixels.isEmpty())
        return {};
    // What the shape covers, its pen's half width around it, and room for antialiasing; a width
    // of 0 draws one device pixel, which the room holds.
    const double pen = std::isfinite(shape.penWidth()) ? std::min(shape.penWidth(), kFar) / 2 : kFar;
    const QRectF units = shape.paintedBox().adjusted(-pen, -pen, pen, pen);
    const double sx = pixels.width() / double(WhiteboardModel::BLANK_WHITEBOARD_WIDTH);
    const double sy = pixels.height() / double(WhiteboardModel::BLANK_WHITEBOARD_HEIGHT);
    const auto clampTo = [](double v) { return std::isfinite(v) ? std::clamp(v, -kFar, kFar) : 0.0; };
    const double left = clampTo(units.left() * sx), right = clampTo(units.right() * sx);
    const double top = clampTo(units.top() * sy), bottom = clampTo(units.bottom() * sy);
    const QRect r(QPoint(int(std::floor(left)) - 3, int(std::floor(top)) - 3),
                  QPoint(int(std::ceil(right)) + 3, int(std::ceil(bottom)) + 3));
    return r.intersected(QRect(QPoint(0, 0), pixels));
}

void ShapePictureMaker::toUnits(QPainter &painter, const QSize &pixels)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(pixels.width() / double(WhiteboardModel::BLANK_WHITEBOARD_WIDTH),
                  pixels.height() / double(WhiteboardModel::BLANK_WHITEBOARD_HEIGHT));
}

void ShapePictureMaker::drawShape(QPainter &painter, const WhiteboardShape &shape, bool textsInEditors)
{
    if (const auto *box = textsInEditors ? dynamic_cast<const Text *>(&shape) : nullptr)
        box->drawOutline(painter);
    else
        shape.draw(painter);
}
