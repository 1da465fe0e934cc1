#pragma once

#include <cmath>
#include <type_traits>

/// Stores value in member when it differs and tells whether it did, so a setter emits its
/// notification only on a real change. Two not-a-number values count as equal, so re-assigning
/// an unset number stays silent.
template <typename T> bool assignIfChanged(T &member, const T &value)
{
    if constexpr (std::is_floating_point_v<T>) {
        if (member == value || (std::isnan(member) && std::isnan(value)))
            return false;
    } else {
        if (member == value)
            return false;
    }
    member = value;
    return true;
}
