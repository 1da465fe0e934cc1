#pragma once

#include "protocol/remoting/ErrorRecord.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace ozo::remoting {

/// What a gateway's answer packet says about one call: its result, its error record, or why the
/// packet is not an answer to it.
struct CallAnswer
{
    enum Kind
    {
        Result = 1,
        Error,
        Malformed
    };

    Kind kind = Malformed;
    QVariant result; ///< null for a void answer
    ErrorRecord error;
    QString problem; ///< for Malformed

    /// Reads the answer to the call sent as responseUri ("/1", ...) from the packet's bytes.
    static CallAnswer read(const QByteArray &bytes, const QString &responseUri);
};

} // namespace ozo::remoting
