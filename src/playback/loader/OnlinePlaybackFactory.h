#pragma once

#include "core/seams/IPlaybackLoaderFactory.h"

#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>

class QNetworkReply;

/// The source of recorded events over HTTP, through the program's shared network access (which
/// carries the login cookie). Holds the base address of every online-playback location, taken
/// from the configuration's repository path on first use.
class OnlinePlaybackFactory : public IPlaybackLoaderFactory
{
    Q_OBJECT
public:
    /// The largest recorded file taken whole into memory.
    static constexpr qint64 kMaxFileBytes = qint64(1) << 30;
    static constexpr int kTransferTimeoutMs = 30000;

    explicit OnlinePlaybackFactory(QObject *parent = nullptr);

    /// The configured repository path (an address) unless one was set.
    static QString baseURL();
    static void setBaseURL(const QString &url);

    void createModuleLoader(BaseModule *module, const QString &name, IEventLoader *loader) override;
    void dropModuleLoader(BaseModule *module, const QString &name) override;
    /// Fetches "session_info.events": the total time; then "complete", or "fault" when it cannot
    /// be fetched or read. The class session stays the server's record.
    void loadSessionInfo() override;

    /// Starts a GET of address; done runs once with the body, or with ok false and why.
    static QNetworkReply *fetch(const QString &address, QObject *context,
                                std::function<void(bool ok, const QByteArray &body, const QString &why)> done);

private:
    void fault(const QString &why);
    QPointer<QNetworkReply> m_infoReply;
};
