#pragma once

#include "core/seams/IMediaConnection.h"

#include <QVariantMap>

/// One connection object to the media server: connect with arguments, status reports, errors, and
/// the methods the server calls on the client. A new one is made for every reconnection.
class INetConnection : public IMediaConnection
{
    Q_OBJECT
public:
    /// The status reports the connection layer acts on.
    enum class Status
    {
        Success = 1, ///< NetConnection.Connect.Success
        Failed,      ///< NetConnection.Connect.Failed, or no link could be made
        Closed,      ///< NetConnection.Connect.Closed: a link that was up went down
        Rejected,    ///< NetConnection.Connect.Rejected
        Other,       ///< any other report; ignored
    };
    Q_ENUM(Status)

    /// A method the server calls on the client; returns the answer (an invalid QVariant for none).
    using ServerCallHandler = std::function<QVariant(const QVariantList &args)>;

    using IMediaConnection::IMediaConnection;

    /// Connects to rtmp[s|t]://host[:port]/app with the connect arguments after the command object.
    virtual void connectTo(const QString &uri, const QVariantList &arguments) = 0;
    /// Closes the connection; a Closed report follows only for a link that was up.
    virtual void close() = 0;
    virtual void setServerCallHandler(const QString &method, ServerCallHandler handler) = 0;
    virtual QString uri() const = 0;

Q_SIGNALS:
    void statusReport(INetConnection::Status status, const QVariantMap &info);
    /// An input/output, security or asynchronous error.
    void faultReport(const QString &description);
};
