#pragma once

class IAttendanceAssets;
class IConnectionAssets;
class IDeskshareAssets;
class IGlobalAssets;
class IMediaAssets;
class IPointerAssets;
class IPresenterAssets;
class IWhiteboardAssets;
class IPlaybackAssets;

/// Hands out the icon set of every area; each area model takes its set from the installed
/// factory when it is created. A set is the same object on every call.
class IAssetsFactory
{
public:
    virtual ~IAssetsFactory() = default;

    virtual IAttendanceAssets *attendanceAssets() const = 0;
    virtual IConnectionAssets *connectionAssets() const = 0;
    virtual IDeskshareAssets *deskshareAssets() const = 0;
    virtual IGlobalAssets *globalAssets() const = 0;
    virtual IMediaAssets *mediaAssets() const = 0;
    virtual IPointerAssets *pointerAssets() const = 0;
    virtual IPresenterAssets *presenterAssets() const = 0;
    virtual IWhiteboardAssets *whiteboardAssets() const = 0;
    virtual IPlaybackAssets *playbackAssets() const = 0;
};
