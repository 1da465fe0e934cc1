#include "core/framework/LaunchParameters.h"

LaunchParameters LaunchParameters::fromWords(const QStringList &words)
{
    LaunchParameters out;
    for (const QString &word : words) {
        const qsizetype equals = word.indexOf(QLatin1Char('='));
        if (equals <= 0) {
            out.invocation << word;
            continue;
        }
        out.params.insert(word.left(equals), word.mid(equals + 1));
    }
    return out;
}
