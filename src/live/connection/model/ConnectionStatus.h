#pragma once

/// The signed start-up and connection status codes: n > 0 step under way, -n that step failed.
class ConnectionStatus
{
public:
    static constexpr int GET_CONFIGURATION = 1;
    static constexpr int GET_CONFIGURATION_FAILED = -1;
    static constexpr int GET_USER_INFO = 2;
    static constexpr int GET_USER_INFO_FAILED = -2;
    static constexpr int GET_SESSION_INFO = 3;
    static constexpr int GET_SESSION_INFO_FAILED = -3;
    static constexpr int CONNECTING_NOW = 4;
    static constexpr int NET_CONNECTING = 10;
    static constexpr int FAILED_CONNECTION = -5;
    static constexpr int WAITING = -5;
    static constexpr int CLOSED_CONNECTION = -6;
    static constexpr int REJECTED_CONNECTION = -7;
    static constexpr int UNABLE_TO_CONNECT = -10;
    static constexpr int DUPLICATE_LOGIN = -19;
    static constexpr int CLASS_FINISHED = -20;
};
