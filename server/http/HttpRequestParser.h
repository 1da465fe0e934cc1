#pragma once

#include "server/http/HttpRequest.h"

#include <QByteArray>

#include <functional>

namespace ozo::server {

/// Reads HTTP/1.0 and 1.1 requests from a byte stream, one after another (keep-alive, pipelining).
/// Bodies need a Content-Length; sizes of the head and the body are bounded, and the first fault
/// is sticky and carries the status to answer with. A reader that wants to look at a head before
/// it takes the body (and maybe refuse it unread) calls nextHead() and then takeBody(); next()
/// gives whole requests.
class HttpRequestParser
{
public:
    struct Limits
    {
        int maxHeadBytes = 8 * 1024; ///< request line and headers, with their line ends
        int maxHeaders = 64;
        int maxBodyBytes = 1024 * 1024;
        /// A larger bound for some requests (an upload), asked once the head is read; none keeps
        /// maxBodyBytes for every request.
        std::function<qint64(const HttpRequest &head)> bodyLimitFor;
    };

    enum class Result
    {
        NeedMore = 1,
        Request,
        Error,
        Head, ///< from nextHead(): the head is complete, bodyLeft() bytes of body follow
    };

    HttpRequestParser() = default;
    explicit HttpRequestParser(Limits limits) : m_limits(limits) {}

    void feed(const QByteArray &bytes);
    /// The next complete request, or NeedMore, or Error (then errorStatus() says which answer).
    Result next(HttpRequest *out);
    /// The next request's head (its body empty), or NeedMore, or Error; after Head the body's
    /// bytes are read with takeBody() until bodyLeft() is 0, and only then comes the next head.
    Result nextHead(HttpRequest *out);
    /// Up to max bytes of the body of the head last given, as far as they are buffered.
    QByteArray takeBody(qint64 max);
    qint64 bodyLeft() const { return m_bodyLeft; }
    bool inBody() const { return m_inBody; }
    /// How many more bytes the parser wants before it can go on: the rest of a head up to its
    /// bound, or the rest of a body. A reader that feeds no more than this never holds more than
    /// one request.
    qint64 wanted() const;

    int errorStatus() const { return m_errorStatus; }
    bool hasError() const { return m_errorStatus != 0; }
    qsizetype bufferedBytes() const { return m_buffer.size(); }

private:
    Result fail(int status);

    Limits m_limits;
    QByteArray m_buffer;
    int m_errorStatus = 0;
    bool m_inBody = false; ///< a head was given whose body is not all taken yet
    qint64 m_bodyLeft = 0;
    HttpRequest m_pending; ///< next(): the head whose body is still coming
};

} // namespace ozo::server
