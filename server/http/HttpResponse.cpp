/*
 * Builds the web side's answers and renders their heads. The factories build on text(): a page and
 * an error answer are text answers with another type, more headers or a generated body. head()
 * renders the status line and headers and leaves the body out, so the sender writes that after it.
 */
#include "server/http/HttpResponse.h"

namespace ozo::server {

HttpResponse HttpResponse::text(int status, const QByteArray &body, const QByteArray &contentType)
{
    HttpResponse r;
    r.status = status;
    r.contentType = contentType;
    r.body = body;
    return r;
}

HttpResponse HttpResponse::html(int status, const QByteArray &body)
{
    HttpResponse r = text(status, body, QByteArrayLiteral("text/html; charset=utf-8"));
    // Pages hold the login form: never kept by caches, never framed by another site.
    r.headers.append({QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-store")});
    r.headers.append({QByteArrayLiteral("X-Frame-Options"), QByteArrayLiteral("DENY")});
    return r;
}

// Status 404 gives the body "404 Not Found" and a line feed, as text() defaults to plain text.
HttpResponse HttpResponse::error(int status)
{
    return text(status, QByteArray::number(status) + ' ' + reasonOf(status) + '\n');
}

QByteArray HttpResponse::reasonOf(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 303:
        return "See Other";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 411:
        return "Length Required";
    case 413:
        return "Payload Too Large";
    case 415:
        return "Unsupported Media Type";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    case 501:
        return "Not Implemented";
    case 503:
        return "Service Unavailable";
    case 505:
        return "HTTP Version Not Supported";
    default:
        return "Error";
    }
}

QByteArray HttpResponse::head(qint64 contentLength, bool keepAlive) const
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonOf(status) + "\r\n";
    out += "Server: quilo-server\r\n";
    if (!contentType.isEmpty())
        out += "Content-Type: " + contentType + "\r\n";
    // The length comes from the caller, not from body, because body is unused when a file is
    // streamed.
    out += "Content-Length: " + QByteArray::number(contentLength) + "\r\n";
    out += "X-Content-Type-Options: nosniff\r\n";
    // Names and values go out as they stand, so they must hold no CR or LF, which would end the
    // header line early.
    for (const auto &h : headers)
        out += h.first + ": " + h.second + "\r\n";
    out += keepAlive ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
    out += "\r\n";
    return out;
}

} // namespace ozo::server
