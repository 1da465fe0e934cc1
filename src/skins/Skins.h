#pragma once

#include <QLatin1StringView>

/// The control skins as the application's Qt Quick Controls style.
namespace Skins {

/// The style's module name.
inline constexpr QLatin1StringView STYLE{"Ozo.Skins"};

/// Makes the skins the style of every Qt Quick Controls control the program shows, unless
/// QT_QUICK_CONTROLS_STYLE names another. Call before the first QML engine loads a control.
void install();

} // namespace Skins
