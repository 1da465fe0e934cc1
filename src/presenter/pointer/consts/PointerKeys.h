#pragma once

#include <QLatin1String>

/// Key prefixes of the pointer's shared object; neither key takes parameters.
namespace PointerKeys {
inline constexpr QLatin1String POINTER_LOCATION{"pointer_location"};
inline constexpr QLatin1String POINTER_VISIBILITY{"pointer_visibility"};
} // namespace PointerKeys
