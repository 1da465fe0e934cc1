#include "playback/lang/PlaybackTexts.h"

#include "core/model/GlobalModel.h"

QString PlaybackTexts::loadFailed()
{
    if (GlobalModel::language() == QLatin1String("en"))
        return QStringLiteral("The recorded session could not be loaded.");
    return QStringLiteral("بارگذاری جلسهٔ ضبط‌شده ممکن نشد.");
}
