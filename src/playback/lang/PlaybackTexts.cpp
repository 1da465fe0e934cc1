#include "playback/lang/PlaybackTexts.h"

#include "core/model/GlobalModel.h"
#include "playback/lang/IPlaybackLanguage.h"

QString PlaybackTexts::loadFailed()
{
    return ILanguage::create<IPlaybackLanguage, EnglishPlayback, PersianPlayback>(GlobalModel::language())
        ->LOAD_FAILED();
}
