/*
 * Turns a decoded record into a ChatMessage and a ChatMessage back into a record. Reading insists
 * on a map with a string as its message; in the other fields an unusable value becomes a null
 * string or 0. Both ways of writing share one list of fields.
 */
#include "chat/vo/ChatMessage.h"

#include "protocol/amf/AmfTypes.h"

#include <cmath>
#include <limits>
#include <memory>

namespace {

QString textField(const QVariantMap &record, const QString &name)
{
    // A missing name yields an invalid variant, which is no string either, so missing and mistyped
    // fields end alike. Nothing is converted: the number 5 does not become "5".
    const QVariant v = record.value(name);
    return v.typeId() == QMetaType::QString ? v.toString() : QString();
}

int numberField(const QVariantMap &record, const QString &name)
{
    bool ok = false;
    const double v = record.value(name).toDouble(&ok);
    // Checked before the cast, since converting a double that does not fit an int is undefined.
    // 3e9 gives 0, 2.9 is cut to 2, and numeric text such as "7" is read as 7.
    if (!ok || !std::isfinite(v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return 0;
    return int(v);
}

} // namespace

ChatMessage::ChatMessage(const QString &fromUser, const QString &message, int role, const QString &toUser,
                         QObject *parent)
    : QObject(parent), m_fromUser(fromUser), m_toUser(toUser), m_message(message), m_role(role)
{
}

std::unique_ptr<ChatMessage> ChatMessage::extractFromObject(const QVariant &record)
{
    if (record.typeId() != QMetaType::QVariantMap)
        return nullptr;
    const QVariantMap fields = record.toMap();
    // Only the type is checked, so an empty message is accepted and a missing one is not.
    const QVariant text = fields.value(QStringLiteral("message"));
    if (text.typeId() != QMetaType::QString)
        return nullptr;
    auto message = std::make_unique<ChatMessage>(textField(fields, QStringLiteral("fromUser")), text.toString(),
                                                 numberField(fields, QStringLiteral("role")),
                                                 textField(fields, QStringLiteral("toUser")));
    message->m_time = textField(fields, QStringLiteral("time"));
    message->m_index = numberField(fields, QStringLiteral("index"));
    return message;
}

QVariantMap ChatMessage::toRecord() const
{
    // Built from the wire record so the two cannot drift apart; a QVariantMap sorts by key, so the
    // wire order is lost here.
    return toWireRecord().toMap();
}

QVariant ChatMessage::toWireRecord() const
{
    // Tests for null, not for empty, so a text set to "" is still written as text.
    auto text = [](const QString &s) { return s.isNull() ? QVariant() : QVariant(s); };
    // Readers that take the members by position expect this order.
    return ozo::amf::OrderedObject{{{QStringLiteral("fromUser"), text(m_fromUser)},
                                    {QStringLiteral("toUser"), text(m_toUser)},
                                    {QStringLiteral("message"), m_message},
                                    {QStringLiteral("time"), text(m_time)},
                                    {QStringLiteral("index"), double(m_index)},
                                    {QStringLiteral("role"), double(m_role)}}}
        .toVariant();
}

bool ChatMessage::operator==(const ChatMessage &other) const
{
    return m_fromUser == other.m_fromUser && m_toUser == other.m_toUser && m_message == other.m_message &&
           m_time == other.m_time && m_index == other.m_index && m_role == other.m_role;
}
