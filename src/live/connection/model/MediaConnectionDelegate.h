#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

class INetConnection;
class MediaConnectionResponder;

/// Owns the current media-server connection object and its responder; a reconnection replaces
/// both, so users take the connection from here each time.
class MediaConnectionDelegate : public QObject
{
    Q_OBJECT
public:
    MediaConnectionDelegate();
    ~MediaConnectionDelegate() override;

    INetConnection *connection() const { return m_connection.get(); }

    /// Connects the current object to the address with the client's connect arguments.
    void connect(const QString &uri);
    void disconnect();
    /// Closes the current object, builds a new one and connects it.
    void reconnect(const QString &uri);

    /// The connect arguments after the address, in order.
    static QVariantList connectArguments();

private:
    void build();
    void retire();

    std::unique_ptr<INetConnection> m_connection;
    std::unique_ptr<MediaConnectionResponder> m_responder;
};
