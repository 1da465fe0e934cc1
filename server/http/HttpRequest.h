#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace ozo::server {

/// One parsed HTTP/1.x request. Header names are kept in lower case.
struct HttpRequest
{
    QByteArray method;
    QByteArray target;
    QByteArray version; ///< "HTTP/1.1" or "HTTP/1.0"
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    /// When set, the body is in this (temporary) file and body is empty.
    QString bodyFile;

    QByteArray header(const QByteArray &lowerName) const
    {
        for (const auto &h : headers) {
            if (h.first == lowerName)
                return h.second;
        }
        return {};
    }
    bool hasHeader(const QByteArray &lowerName) const
    {
        for (const auto &h : headers) {
            if (h.first == lowerName)
                return true;
        }
        return false;
    }
    /// Whether the connection stays open after the answer, by the version and "Connection".
    bool keepAlive() const
    {
        const QByteArray c = header("connection").toLower();
        if (version == "HTTP/1.0")
            return c.contains("keep-alive");
        return !c.contains("close");
    }
};

} // namespace ozo::server
