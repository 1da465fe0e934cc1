#pragma once

#include "server/http/HttpRequest.h"

#include <QByteArray>

#include <functional>

namespace ozo::server {

/// Reads HTTP/1.0 and 1.1 requests from a byte stream, one after another (keep-alive, pipelining).
/// Bodies need a Content-Length; sizes of the head and the body are bounded, and the first fault
/// is sticky and carries the status to answer with.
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
        Error
    };

    HttpRequestParser() = default;
    explicit HttpRequestParser(Limits limits) : m_limits(limits) {}

    void feed(const QByteArray &bytes);
    /// The next complete request, or NeedMore, or Error (then errorStatus() says which answer).
    Result next(HttpRequest *out);

    int errorStatus() const { return m_errorStatus; }
    bool hasError() const { return m_errorStatus != 0; }
    qsizetype bufferedBytes() const { return m_buffer.size(); }

private:
    Result fail(int status);

    Limits m_limits;
    QByteArray m_buffer;
    int m_errorStatus = 0;
};

} // namespace ozo::server
