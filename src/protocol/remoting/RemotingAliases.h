#pragma once

#include <QLatin1StringView>

/// The texts of the gateway protocol, shared by the client and the local class server's gateway.
namespace ozo::remoting {

/// The externalizable object every call carries as its one argument.
inline constexpr QLatin1StringView RequestEnvelopeAlias{"ozo.remoting.RequestEnvelope"};
/// The externalizable object every answer carries, on the result path and on the error path.
inline constexpr QLatin1StringView AnswerEnvelopeAlias{"ozo.remoting.AnswerEnvelope"};
/// The typed object of a failed call: message, exceptionType, stacktrace.
inline constexpr QLatin1StringView ErrorRecordAlias{"ozo.remoting.ErrorRecord"};
/// The empty typed object that stands for "no result".
inline constexpr QLatin1StringView VoidResultAlias{"ozo.remoting.VoidResult"};

/// The aliases of the user and file records the gateway sends; the client's record classes carry
/// these names.
inline constexpr QLatin1StringView UserAlias{"User"};
inline constexpr QLatin1StringView FileAlias{"File"};

/// The content type of every gateway request and answer.
inline constexpr QLatin1StringView AmfContentType{"application/x-amf"};

/// Enters the two envelopes and the error record in the AMF class registry. Safe to call again; the
/// channel and the gateway helper call it themselves.
void registerRemotingAliases();

} // namespace ozo::remoting
