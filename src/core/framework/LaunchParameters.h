#pragma once

#include <QStringList>
#include <QVariantMap>

/// The launch parameters as the command line gives them: "key=value" words. A word without a key
/// before its first "=" is no parameter; it is an invocation argument (a saved-session package).
struct LaunchParameters
{
    QVariantMap params;
    QStringList invocation;

    /// Splits each word at its first "="; a later word of the same key replaces the earlier one.
    static LaunchParameters fromWords(const QStringList &words);
};
