#pragma once

#include "core/lang/TextTable.h"

// The playback table's keys, read by OZO_TEXT_TABLE.
#define OZO_PLAYBACK_TEXTS(text, own, part) text(LOAD_FAILED)

/// Playback's texts: the message box when a recorded session cannot be loaded.
class IPlaybackLanguage : public ILanguage
{
    Q_OBJECT
    OZO_PLAYBACK_TEXTS(OZO_TEXT_PROPERTY, OZO_TEXT_PROPERTY, OZO_TEXT_SKIP)

public:
    using ILanguage::ILanguage;
    OZO_TEXT_TABLE(OZO_PLAYBACK_TEXTS)
};

/// Playback's texts in English.
using EnglishPlayback = EnglishLanguage<IPlaybackLanguage>;
/// Playback's texts in Persian.
using PersianPlayback = PersianLanguage<IPlaybackLanguage>;
