#pragma once

#include <array>

/// What the per-user permission dialog sends: one whole number per area, in the grant command's
/// order (microphone, camera, presenter, note, chat, desk share): +1 grant, -1 withdraw, 0 leave.
class PermissionDifferences
{
public:
    enum Box
    {
        Mic = 0,
        Camera,
        Content,
        Note,
        Chat,
        Deskshare,
        Count
    };
    using Flags = std::array<bool, Count>;
    using Values = std::array<int, Count>;

    /// Ticked against held: 0 when equal, +1 ticked but not held, -1 held but unticked.
    static int getIntValue(bool ticked, bool held) { return ticked == held ? 0 : ticked ? 1 : -1; }

    /// The differences of the boxes against what the participant holds. Microphone and camera are
    /// one publish permission: when either box changed, both are sent as the boxes stand (a ticked
    /// box +1, an unticked -1), so a microphone without a camera always means sound only.
    static Values compute(const Flags &held, const Flags &boxes)
    {
        Values out{};
        for (int i = Content; i < Count; ++i)
            out[i] = getIntValue(boxes[i], held[i]);
        if (boxes[Mic] != held[Mic] || boxes[Camera] != held[Camera]) {
            out[Mic] = boxes[Mic] ? 1 : -1;
            out[Camera] = boxes[Camera] ? 1 : -1;
        }
        return out;
    }
};
