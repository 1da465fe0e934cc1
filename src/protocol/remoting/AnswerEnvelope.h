#pragma once

#include "protocol/remoting/RemotingHeader.h"

#include <QMetaType>

namespace ozo::remoting {

/// What the gateway answers a call with, on the result path and on the error path (where the result
/// is an error record). An externalizable AMF3 object under AnswerEnvelopeAlias.
struct AnswerEnvelope
{
    QList<RemotingHeader> headers;
    QVariant result;

    bool operator==(const AnswerEnvelope &o) const { return headers == o.headers && result == o.result; }

    /// The body: header count and headers, then the result in AMF3.
    static QVariant readExternal(amf::Amf3Reader &in);
    static void writeExternal(const QVariant &value, amf::Amf3Writer &out);
};

} // namespace ozo::remoting

Q_DECLARE_METATYPE(ozo::remoting::AnswerEnvelope)
