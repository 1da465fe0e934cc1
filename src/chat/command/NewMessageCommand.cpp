#include "chat/command/NewMessageCommand.h"

#include "chat/ChatLogging.h"
#include "chat/events/NewMessageEvent.h"
#include "chat/model/ChatModel.h"
#include "chat/vo/ChatMessage.h"
#include "core/model/GlobalModel.h"
#include "core/seams/IMediaConnection.h"
#include "core/seams/MediaConnectionProvider.h"
#include "core/vo/ClassSession.h"
#include "core/vo/User.h"

void NewMessageCommand::execute(Event &event)
{
    const auto *e = event.as<NewMessageEvent>();
    GlobalModel *global = GlobalModel::getInstance();
    const User *me = global->currentUser();
    if (!e || !me || !global->session()) {
        qCWarning(lcChat) << "no message sent: no user or no class session yet";
        return;
    }
    // The sender is always the user running the client; the server stamps it again.
    const ChatMessage message(me->username(), e->messageBody, me->role(),
                              e->toUser ? e->toUser->username() : QString());
    IMediaConnection *connection = MediaConnectionProvider::current();
    if (!connection) {
        qCWarning(lcChat) << "no message sent: no media-server connection";
        return;
    }
    // The server answers with the message's index, or refuses it (empty, too long, a withdrawn
    // sender): then the user is told and gets his text back.
    const QString body = e->messageBody;
    connection->call(
        QStringLiteral("sendMessage"), {message.toWireRecord(), global->session()->getName()}, [](const QVariant &) {},
        [body](const QVariant &info) {
            qCInfo(lcChat) << "the server refused a chat message:" << info.toMap().value(QStringLiteral("description"));
            ChatModel::getInstance()->messageRefused(body);
        });
}
