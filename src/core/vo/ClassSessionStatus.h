#pragma once

/// States of a class session. The live client does not connect to a FINISHED one.
class ClassSessionStatus
{
public:
    static constexpr int NOT_BEGINNED = 1;
    static constexpr int HOLDING = 2;
    static constexpr int FINISHED = 3;
    static constexpr int CANCELED = 4;
    static constexpr int INCOMPLETE = 5;
    static constexpr int HOlIDAY = 6; ///< the lower-case l is the constant's own spelling
    static constexpr int DISABLED = 7;
};
