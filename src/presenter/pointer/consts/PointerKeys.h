#pragma once

#include <QLatin1StringView>

/// Key prefixes of the pointer's shared object; neither key takes parameters.
namespace PointerKeys {
inline constexpr QLatin1StringView POINTER_LOCATION{"pointer_location"};
inline constexpr QLatin1StringView POINTER_VISIBILITY{"pointer_visibility"};
} // namespace PointerKeys
