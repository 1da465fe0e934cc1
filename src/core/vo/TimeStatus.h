#pragma once

/// The codes of the media server's time reports.
class TimeStatus
{
public:
    static constexpr int PAUSED = 5;     ///< the meeting clock stands
    static constexpr int PUBLISHING = 6; ///< the meeting clock runs
};
