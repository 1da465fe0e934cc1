#pragma once

#include <QString>

/// The Persian typeface built into the program (Noto Naskh Arabic, SIL Open Font License), made
/// the default font of both editions so Persian text looks the same on every machine.
class AppFont
{
public:
    static inline const QString RESOURCE = QStringLiteral(":/ozo/fonts/NotoNaskhArabic-Regular.ttf");

    /// Loads the typeface and makes it the application's default font; returns its family, or
    /// empty (keeping the system font) when it cannot be loaded. Call after the application object.
    static QString install();
};
