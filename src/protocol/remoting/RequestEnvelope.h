#pragma once

#include "protocol/remoting/RemotingHeader.h"

#include <QMetaType>
#include <QVariantList>

namespace ozo::remoting {

/// The one argument of every gateway call: which operation of which service, with its parameters in
/// order. An externalizable AMF3 object under RequestEnvelopeAlias.
struct RequestEnvelope
{
    QList<RemotingHeader> headers;
    QString service;
    QString operation;
    QVariantList parameters;

    bool operator==(const RequestEnvelope &o) const
    {
        return headers == o.headers && service == o.service && operation == o.operation && parameters == o.parameters;
    }

    /// The body: header count and headers, service and operation as UTF, a 32-bit big-endian
    /// parameter count, then each parameter in AMF3.
    static QVariant readExternal(amf::Amf3Reader &in);
    static void writeExternal(const QVariant &value, amf::Amf3Writer &out);
};

} // namespace ozo::remoting

Q_DECLARE_METATYPE(ozo::remoting::RequestEnvelope)
