/*
 * Turns changes of the chat's shared keys into calls on the model. The key prefix selects a
 * message or a grant, and the key's first parameter gives the message index or the username.
 * Malformed message keys are logged and dropped before they reach the model.
 */
#include "chat/eventmanager/ChatEventLoader.h"

#include "chat/ChatLogging.h"
#include "chat/consts/ChatKeys.h"
#include "chat/model/ChatModel.h"
#include "chat/vo/ChatMessage.h"

#include <QRegularExpression>

void ChatEventLoader::handleEvent(const OzoEvent &event, double, bool)
{
    // A deleted key carries no value.
    if (!event.value().isValid() || event.value().isNull())
        return;
    if (event.prefix() == ChatKeys::MESSAGE) {
        // The index is the key's own number: decimal digits only, within an int.
        static const QRegularExpression digits(QStringLiteral("^[0-9]{1,10}$"));
        const QString param = event.param(0);
        // Ten digits can still exceed an int: 2147483648 passes the pattern, but toInt() then
        // clears ok and the key is refused.
        bool ok = digits.match(param).hasMatch();
        const int index = ok ? param.toInt(&ok) : -1;
        if (!ok) {
            qCWarning(lcChat) << "refusing the chat key" << event.key() << "(not a message index)";
            return;
        }
        auto message = ChatMessage::extractFromObject(event.value());
        if (!message) {
            qCWarning(lcChat) << "refusing the chat key" << event.key() << "(not a chat message)";
            return;
        }
        newMessage(index, std::move(message));
    } else if (event.prefix() == ChatKeys::GRANT) {
        // A grant without a username is ignored.
        if (event.param(0).isEmpty())
            return;
        // Only a boolean true or the string "true" grants; other values, such as the number 1,
        // withdraw.
        changeGrant(event.param(0),
                    event.value().toString() == QLatin1String("true") &&
                        (event.value().typeId() == QMetaType::Bool || event.value().typeId() == QMetaType::QString));
    } else {
        qCDebug(lcChat) << "ignoring the chat key" << event.key();
    }
}

void ChatEventLoader::newMessage(int index, std::unique_ptr<ChatMessage> message)
{
    m_model->addMessage(index, std::move(message));
}

void ChatEventLoader::changeGrant(const QString &username, bool flag)
{
    m_model->makeOwner(username, flag);
}

void ChatEventLoader::reset()
{
    m_model->reset();
}
