#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace ozo::server {

/// One answer of the web side: a status, headers and a body held in memory or streamed from a file.
struct HttpResponse
{
    int status = 200;
    QByteArray contentType;
    QList<QPair<QByteArray, QByteArray>> headers; ///< besides Content-Type, Content-Length and Connection
    QByteArray body;
    /// When set, the body is this file's content (streamed, not held in memory) and body is unused.
    QString filePath;

    static HttpResponse text(int status, const QByteArray &body,
                             const QByteArray &contentType = QByteArrayLiteral("text/plain; charset=utf-8"));
    static HttpResponse html(int status, const QByteArray &body);
    /// A bare error answer: the status and its reason as plain text.
    static HttpResponse error(int status);

    static QByteArray reasonOf(int status);
    /// The status line and the headers, with the blank line that ends them.
    QByteArray head(qint64 contentLength, bool keepAlive) const;
};

} // namespace ozo::server
