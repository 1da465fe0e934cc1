/*
 * Selects the skins' style, treating an empty environment value like an unset one.
 */
#include "skins/Skins.h"

#include <QQuickStyle>

namespace Skins {

void install()
{
    if (qEnvironmentVariableIsEmpty("QT_QUICK_CONTROLS_STYLE"))
        QQuickStyle::setStyle(STYLE);
}

} // namespace Skins
