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
    QVariantList values;
    amf::DecodeError e = amf::DecodeError::None;
    if (!amf::decodeAmf0(payload, &values, &e)) {
        if (error)
            *error = e;
        return std::nullopt;
    }
    // A command without its name and transaction id is not one; report it as unreadable.
    if (values.size() < 2 || values.at(0).typeId() != QMetaType::QString ||
        values.at(1).typeId() != QMetaType::Double) {
        if (error)
            *error = amf::DecodeError::Unsupported;
        return std::nullopt;
    }
    RtmpCommand c;
    c.name = values.at(0).toString();
    c.transactionId = values.at(1).toDouble();
    if (values.size() > 2)
        c.commandObject = values.at(2);
    if (values.size() > 3)
        c.arguments = values.mid(3);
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
    QVariantList values;
    if (!amf::decodeAmf0(payload, &values, error))
        return std::nullopt;
    return values;
}

} // namespace ozo::rtmp
