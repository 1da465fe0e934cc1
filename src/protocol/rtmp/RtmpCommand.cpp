#include "protocol/rtmp/RtmpCommand.h"

#include "protocol/amf/Amf0.h"

namespace ozo::rtmp {

namespace {

// Arguments and data values are often ones read from the wire and sent on (a relayed stream's
// metadata, a call's arguments): a byte array that came as AMF3 must go out as one.
amf::Amf0Writer valueWriter()
{
    amf::Amf0Writer w;
    w.setByteArrayForm(amf::Amf0Writer::ByteArrayForm::Amf3ByteArray);
    return w;
}

} // namespace

QByteArray RtmpCommand::encode() const
{
    amf::Amf0Writer w = valueWriter();
    w.write(name);
    w.write(transactionId);
    w.write(commandObject);
    for (const QVariant &a : arguments)
        w.write(a);
    return w.take();
}

std::optional<RtmpCommand> RtmpCommand::decode(const QByteArray &payload, amf::DecodeError *error)
{
    const amf::Amf0Message message(payload);
    if (message.hasError()) {
        if (error)
            *error = message.error();
        return std::nullopt;
    }
    // A command without its name and transaction id is not one; report it as unreadable before
    // building anything of it.
    if (message.size() < 2 || !message.at(0).isString() || !message.at(1).isNumber()) {
        if (error)
            *error = amf::DecodeError::Unsupported;
        return std::nullopt;
    }
    RtmpCommand c;
    c.name = message.at(0).toVariant().toString();
    c.transactionId = message.at(1).toNumber();
    // Built together, so that a reference from an argument to the command object shares its tree.
    QVariantList rest = message.toVariantList(2);
    if (!rest.isEmpty())
        c.commandObject = rest.takeFirst();
    c.arguments = std::move(rest);
    if (error)
        *error = amf::DecodeError::None;
    return c;
}

QVariantMap RtmpCommand::info() const
{
    if (arguments.isEmpty())
        return {};
    return arguments.at(0).toMap();
}

QByteArray encodeDataMessage(const QVariantList &values)
{
    amf::Amf0Writer w = valueWriter();
    w.writeAll(values);
    return w.take();
}

std::optional<QVariantList> decodeDataMessage(const QByteArray &payload, amf::DecodeError *error)
{
    const amf::Amf0Message message(payload);
    if (error)
        *error = message.error();
    if (message.hasError())
        return std::nullopt;
    return message.toVariantList();
}

} // namespace ozo::rtmp
