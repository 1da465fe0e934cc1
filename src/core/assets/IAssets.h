#pragma once

/// Marker of an area's icon set.
class IAssets
{
public:
    virtual ~IAssets() = default;
};
