#pragma once

#include <QString>

/// What the runtime says about itself: its version text (the platform's three-letter code, a blank
/// and the version numbers, such as "AND 13" or "IOS 17.2"). Injectable, so the phone paths run on
/// a desktop (the shell takes it from --runtime; tests set it directly).
class RuntimeInfo
{
public:
    static QString versionText();
    static void setVersionText(const QString &text);
    /// The text a Linux desktop reports when nothing was injected.
    static QString defaultVersionText();
};
