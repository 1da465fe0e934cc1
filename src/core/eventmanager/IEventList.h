#pragma once

/// Marker of an area's list of shared operations, shared by its writer and its loader.
class IEventList
{
public:
    virtual ~IEventList() = default;
};
