#pragma once

/// Marker of a module setting option.
class ISettingOption
{
public:
    virtual ~ISettingOption() = default;
};
