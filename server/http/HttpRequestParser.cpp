#include "server/http/HttpRequestParser.h"

namespace ozo::server {

namespace {

bool isToken(const QByteArray &s)
{
    if (s.isEmpty())
        return false;
    for (const char c : s) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        QByteArrayView("!#$%&'*+-.^_`|~").contains(c);
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

void HttpRequestParser::feed(const QByteArray &bytes)
{
    if (!hasError())
        m_buffer.append(bytes);
}

HttpRequestParser::Result HttpRequestParser::fail(int status)
{
    m_errorStatus = status;
    m_buffer.clear();
    return Result::Error;
}

HttpRequestParser::Result HttpRequestParser::next(HttpRequest *out)
{
    if (hasError())
        return Result::Error;
    if (!m_inBody) {
        const Result r = nextHead(&m_pending);
        if (r != Result::Head)
            return r;
    }
    if (m_buffer.size() < m_bodyLeft)
        return Result::NeedMore;
    m_pending.body = takeBody(m_bodyLeft);
    *out = std::move(m_pending);
    m_pending = HttpRequest();
    return Result::Request;
}

QByteArray HttpRequestParser::takeBody(qint64 max)
{
    const qint64 n = qMin(qMin(max, m_bodyLeft), qint64(m_buffer.size()));
    if (n <= 0)
        return {};
    QByteArray chunk = m_buffer.left(n);
    m_buffer.remove(0, n);
    m_bodyLeft -= n;
    if (m_bodyLeft == 0)
        m_inBody = false;
    return chunk;
}

qint64 HttpRequestParser::wanted() const
{
    if (hasError())
        return 0;
    if (m_inBody)
        return qMax<qint64>(0, m_bodyLeft - m_buffer.size());
    // One byte past the bound, so that an over-long head is seen as one.
    return qMax<qint64>(0, m_limits.maxHeadBytes + 1 - m_buffer.size());
}

HttpRequestParser::Result HttpRequestParser::nextHead(HttpRequest *out)
{
    if (hasError())
        return Result::Error;
    if (m_inBody)
        return Result::NeedMore; // the body of the last head is still being taken
    // Blank lines before a request are allowed (and some clients send one after a body).
    qsizetype skip = 0;
    while (skip + 1 < m_buffer.size() && m_buffer.at(skip) == '\r' && m_buffer.at(skip + 1) == '\n')
        skip += 2;
    if (skip > 0)
        m_buffer.remove(0, skip);

    const qsizetype headEnd = m_buffer.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        if (m_buffer.size() > m_limits.maxHeadBytes)
            return fail(431);
        return Result::NeedMore;
    }
    if (headEnd + 4 > m_limits.maxHeadBytes)
        return fail(431);

    // Up to and with the last header's "\r\n": every line then ends in "\r", and the split leaves
    // one empty piece after the last "\n".
    QList<QByteArray> lines = m_buffer.left(headEnd + 2).split('\n');
    lines.removeLast();
    HttpRequest request;
    {
        QByteArray line = lines.first();
        if (!line.endsWith('\r'))
            return fail(400);
        line.chop(1);
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() != 3 || !isToken(parts.at(0)) || !parts.at(1).startsWith('/'))
            return fail(400);
        if (parts.at(2) != "HTTP/1.1" && parts.at(2) != "HTTP/1.0")
            return fail(505);
        request.method = parts.at(0);
        request.target = parts.at(1);
        request.version = parts.at(2);
    }
    if (lines.size() - 1 > m_limits.maxHeaders)
        return fail(431);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QByteArray line = lines.at(i);
        if (!line.endsWith('\r'))
            return fail(400); // a bare line feed
        line.chop(1);
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            return fail(400);
        const QByteArray name = line.left(colon);
        if (!isToken(name))
            return fail(400); // also refuses obsolete line folding and a blank before the colon
        request.headers.append({name.toLower(), line.mid(colon + 1).trimmed()});
    }

    if (request.hasHeader("transfer-encoding"))
        return fail(501);
    qint64 length = 0;
    if (request.hasHeader("content-length")) {
        bool ok = false;
        const QByteArray text = request.header("content-length");
        length = text.toLongLong(&ok);
        if (!ok || length < 0 || text.startsWith('+'))
            return fail(400);
        // Two different lengths would let two parsers disagree about where the body ends.
        for (const auto &h : request.headers) {
            if (h.first == "content-length" && h.second != text)
                return fail(400);
        }
        const qint64 limit = m_limits.bodyLimitFor ? m_limits.bodyLimitFor(request) : m_limits.maxBodyBytes;
        if (length > limit)
            return fail(413);
    } else if (request.method == "POST" || request.method == "PUT") {
        return fail(411);
    }
    m_buffer.remove(0, headEnd + 4);
    m_bodyLeft = length;
    m_inBody = length > 0;
    *out = std::move(request);
    return Result::Head;
}

} // namespace ozo::server
