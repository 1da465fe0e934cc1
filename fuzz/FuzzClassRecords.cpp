// The chat, attendee and status records of a class's shared objects, as their loaders take them:
// the input is AMF0, read as pairs of a slot name and its value. Nothing may crash; a chat message
// that is taken must write back to a record that reads back to the same message, and a status is
// a whole 32-bit code.
#include "attendeelist/eventmanager/AttendanceEventLoader.h"
#include "attendeelist/vo/UserOzoStatus.h"
#include "chat/eventmanager/ChatEventLoader.h"
#include "chat/vo/ChatMessage.h"
#include "core/eventmanager/OzoEvent.h"
#include "core/vo/User.h"
#include "protocol/amf/Amf0.h"

#include <QByteArray>
#include <QVariant>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// The loaders' parsing without their models: what reaches a model is checked here.
class ChatRecords : public ChatEventLoader
{
public:
    ChatRecords() : ChatEventLoader(nullptr) {}
    void newMessage(int index, std::unique_ptr<ChatMessage> message) override
    {
        if (index < 0 || !message)
            std::abort();
        const std::unique_ptr<ChatMessage> again = ChatMessage::extractFromObject(message->toRecord());
        if (!again || !(*again == *message))
            std::abort();
    }
    void changeGrant(const QString &username, bool) override
    {
        if (username.isEmpty())
            std::abort();
    }
    void reset() override {}
};

class AttendanceRecords : public AttendanceEventLoader
{
public:
    AttendanceRecords() : AttendanceEventLoader(nullptr) {}
    void changeUserStatus(const QString &username, int code, bool) override
    {
        if (username.isEmpty())
            std::abort();
        UserOzoStatus::getStatusByCode(code);
    }
    void updateUserInfo(const QString &username, User *record, bool) override
    {
        const std::unique_ptr<User> owned(record);
        if (username.isEmpty() || !record || record->username().isEmpty())
            std::abort();
    }
    void reset() override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    ozo::amf::DecodeLimits limits;
    limits.maxExpandedBytes = 1024 * 1024;
    ozo::amf::Amf0Reader reader(input, limits);
    ChatRecords chat;
    AttendanceRecords attendance;
    while (!reader.atEnd()) {
        const QVariant slot = reader.read();
        const QVariant value = reader.atEnd() ? QVariant() : reader.read();
        if (reader.hasError())
            break;
        OzoEvent event;
        event.initByKey(slot.toString(), value);
        chat.handleEvent(event);
        attendance.handleEvent(event);
        // Each record also arrives on its own, as a call's answer does.
        if (const std::unique_ptr<ChatMessage> message = ChatMessage::extractFromObject(value)) {
            const std::unique_ptr<ChatMessage> again = ChatMessage::extractFromObject(message->toRecord());
            if (!again || !(*again == *message))
                std::abort();
        }
        User::extractFromObject(value);
        const int code = AttendanceEventLoader::statusCode(value);
        if ((!value.isValid() || value.isNull()) && code != UserOzoStatus::NO_STATUS)
            std::abort();
    }
    return 0;
}
