#include "live/connection/model/MediaConnectionDelegate.h"

#include "core/framework/LoginToken.h"
#include "core/model/GlobalModel.h"
#include "core/seams/IMediaConnection.h"
#include "core/seams/MediaConnectionProvider.h"
#include "core/util/ObjectTranslator.h"
#include "core/vo/UserLite.h"
#include "live/connection/model/ConnectionModel.h"
#include "live/connection/model/MediaConnectionResponder.h"
#include "live/connection/net/INetConnection.h"
#include "live/connection/net/NetConnectionFactory.h"

MediaConnectionDelegate::MediaConnectionDelegate()
{
    // The shared-state layer finds the connection of the moment through here.
    MediaConnectionProvider::install([]() -> IMediaConnection * {
        ConnectionModel *model = ConnectionModel::getInstance();
        return model->delegate() ? model->delegate()->connection() : nullptr;
    });
    build();
}

MediaConnectionDelegate::~MediaConnectionDelegate()
{
    MediaConnectionProvider::install({});
    if (m_connection)
        QObject::disconnect(m_connection.get(), nullptr, nullptr, nullptr);
}

void MediaConnectionDelegate::build()
{
    m_connection.reset(NetConnectionFactory::create());
    m_responder = std::make_unique<MediaConnectionResponder>(m_connection.get());
}

void MediaConnectionDelegate::retire()
{
    if (!m_connection)
        return;
    // The old object may be in the middle of reporting; let it finish before it goes.
    INetConnection *old = m_connection.release();
    MediaConnectionResponder *oldResponder = m_responder.release();
    old->close();
    QObject::disconnect(old, nullptr, oldResponder, nullptr);
    oldResponder->deleteLater();
    old->deleteLater();
}

QVariantList MediaConnectionDelegate::connectArguments()
{
    GlobalModel *global = GlobalModel::getInstance();
    const UserLite lite(global->currentUser());
    const QVariant session = global->session() ? ObjectTranslator::instanceToObject(global->session()) : QVariant();
    const QString sessionName = global->session() ? global->session()->getName() : QString();
    const bool invisible =
        GlobalModel::initParams().value(QStringLiteral("invisible")).toString() == QLatin1String("true");
    // The fourth argument is the web side's login token: the server believes the user record only
    // from a holder of that user's token.
    return {ConnectionModel::CLIENT_KIND,
            ObjectTranslator::instanceToObject(&lite),
            session,
            LoginToken::token(),
            sessionName,
            invisible};
}

void MediaConnectionDelegate::connect(const QString &uri)
{
    if (!m_connection)
        build();
    m_connection->connectTo(uri, connectArguments());
}

void MediaConnectionDelegate::disconnect()
{
    if (m_connection)
        m_connection->close();
}

void MediaConnectionDelegate::reconnect(const QString &uri)
{
    retire();
    build();
    m_connection->connectTo(uri, connectArguments());
}
