#pragma once

#include "core/lang/TextTable.h"

// The connection table's keys, read by OZO_TEXT_TABLE.
// clang-format off
#define OZO_CONNECTION_TEXTS(text, own, part)                                                                          \
    text(FAILED_CONNECTION)                                                                                            \
    text(CLOSED_CONNECTION)                                                                                            \
    text(REJECTED_CONNECTION)                                                                                          \
    text(GET_CONFIGURATION)                                                                                            \
    text(GET_SESSION_INFO)                                                                                             \
    text(GET_USER_INFO)                                                                                                \
    text(CONFIGURATION_ERROR_HINT)                                                                                     \
    text(SESSION_ERROR_HINT)                                                                                           \
    text(USER_ERROR_HINT)                                                                                              \
    text(CONNECTION_ERROR_HINT)                                                                                        \
    text(CLASS_FINISHED_NOTICE)                                                                                        \
    text(DUPICATE_LOGIN)                                                                                               \
    text(UP_BW)                                                                                                        \
    text(DOWN_BW)                                                                                                      \
    text(LATENCY)                                                                                                      \
    text(BPS)                                                                                                          \
    text(KBPS)                                                                                                         \
    text(MBPS)                                                                                                         \
    text(MILLISEC)                                                                                                     \
    text(PROTOCOL)                                                                                                     \
    part(NET_CONNECTING)                                                                                               \
    part(NET_CONNECTING_STATUS)                                                                                        \
    part(WAIT_FOR_SECONDS)
// clang-format on

/// The connection area's texts: the start-up steps and their failures, the connection's failure
/// texts and the units of the bandwidth summary.
class IConnectionLanguage : public ILanguage
{
    Q_OBJECT
    QML_ANONYMOUS
    OZO_CONNECTION_TEXTS(OZO_TEXT_PROPERTY, OZO_TEXT_PROPERTY, OZO_TEXT_SKIP)

public:
    using ILanguage::ILanguage;
    OZO_TEXT_TABLE(OZO_CONNECTION_TEXTS)

    Q_INVOKABLE QString NET_CONNECTING() const { return text(Key::NET_CONNECTING); }
    /// The server, the protocol and the attempt number, joined without added blanks.
    Q_INVOKABLE QString NET_CONNECTING_STATUS(const QString &server, const QString &protocol, int attempt) const
    {
        return TextTable::fill(text(Key::NET_CONNECTING_STATUS), {server, protocol, number(attempt)});
    }
    /// The seconds until the next attempt, written as a whole number.
    Q_INVOKABLE QString WAIT_FOR_SECONDS(double seconds) const
    {
        return TextTable::fill(text(Key::WAIT_FOR_SECONDS), {number(seconds)});
    }
};

/// The connection texts in English (left to right).
using EnglishConnection = EnglishLanguage<IConnectionLanguage>;
/// The connection texts in Persian (right to left), the ones shown.
using PersianConnection = PersianLanguage<IConnectionLanguage>;
