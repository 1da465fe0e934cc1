#pragma once

#include "protocol/amf/AmfTypes.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

namespace ozo::rtmp {

/// An AMF0 command message (type 20): name, transaction id, command object, then the arguments.
/// A transaction id of 0 asks for no answer; `_result` and `_error` answer by the caller's id.
struct RtmpCommand
{
    static inline const QString kResult = QStringLiteral("_result");
    static inline const QString kError = QStringLiteral("_error");

    QString name;
    double transactionId = 0;
    QVariant commandObject; ///< null (an invalid QVariant) when the command has none
    QVariantList arguments;

    QByteArray encode() const;
    /// Needs at least a string name and a number transaction id; the command object may be missing.
    static std::optional<RtmpCommand> decode(const QByteArray &payload, amf::DecodeError *error = nullptr);

    bool isResult() const { return name == kResult; }
    bool isError() const { return name == kError; }
    /// The first argument as an object: the information object of `_result`, `_error` and `onStatus`.
    QVariantMap info() const;

    bool operator==(const RtmpCommand &o) const
    {
        return name == o.name && transactionId == o.transactionId && commandObject == o.commandObject &&
               arguments == o.arguments;
    }
};

/// Data messages (type 18, e.g. "@setDataFrame", "onMetaData") are a plain list of AMF0 values.
QByteArray encodeDataMessage(const QVariantList &values);
std::optional<QVariantList> decodeDataMessage(const QByteArray &payload, amf::DecodeError *error = nullptr);

} // namespace ozo::rtmp
