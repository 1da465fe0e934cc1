/*
 * Declares the media texts from a single list, so that keys and properties cannot drift apart.
 * OZO_MEDIA_TEXTS names every text once and takes macros as arguments; the class expands it first
 * for the properties and again through OZO_TEXT_TABLE for the table's keys. The wording comes from
 * the rows in IMediaLanguage.cpp, and the two aliases at the end choose the language. A new text
 * therefore needs an entry in the list and a row in the table.
 */
#pragma once

#include "core/lang/TextTable.h"

// The media table's keys, read by OZO_TEXT_TABLE.
// clang-format off
#define OZO_MEDIA_TEXTS(text, own, part)                                                                               \
    text(TO_PUBLISH)                                                                                                   \
    text(PUBLISH_AUDIO)                                                                                                \
    text(PUBLISH_VIDEO)                                                                                                \
    text(CAM_NOT_FOUND)                                                                                                \
    text(MIC_NOT_FOUND)                                                                                                \
    text(PUBLISH_FAILED)                                                                                               \
    text(STOP_PUBLISH)                                                                                                 \
    text(RECEIVE_VIDEO)                                                                                                \
    text(STOP_RECEIVE_VIDEO)                                                                                           \
    text(TERIBUN)                                                                                                      \
    text(PUBLISH_HINT)                                                                                                 \
    text(SELECT_MIC)                                                                                                   \
    text(SELECT_CAM)                                                                                                   \
    text(MIC_VOLUME)                                                                                                   \
    text(MIC_LOOPBACK)                                                                                                 \
    text(CAM_QUALITY)                                                                                                  \
    text(NO_MIC)                                                                                                       \
    text(NO_CAM)                                                                                                       \
    text(LOW_QUALITY)                                                                                                  \
    text(MEDIUM_QUALITY)                                                                                               \
    text(HIGH_QUALITY)                                                                                                 \
    text(HD_QUALITY)                                                                                                   \
    part(NO_PUPLISH)
// clang-format on

/// The media area's texts: the publish choices and their failures, the receive and settings
/// captions and the camera-quality choices.
class IMediaLanguage : public ILanguage
{
    Q_OBJECT
    QML_ANONYMOUS
    OZO_MEDIA_TEXTS(OZO_TEXT_PROPERTY, OZO_TEXT_PROPERTY, OZO_TEXT_SKIP)

public:
    using ILanguage::ILanguage;
    // Supplies the Key names and the declaration of texts() that the source file relies on.
    // Entries marked text get both a key and a property. NO_PUPLISH is marked part: the property
    // expansion passes it to OZO_TEXT_SKIP, because a property cannot take the participant's name,
    // and the method below fills the name into the row's %1 instead. No entry of this list uses
    // the own argument, but it has to stay, since the list is expanded with three macros.
    OZO_TEXT_TABLE(OZO_MEDIA_TEXTS)

    /// The sentence that a participant is not publishing.
    Q_INVOKABLE QString NO_PUPLISH(const QString &name) const { return TextTable::fill(text(Key::NO_PUPLISH), {name}); }
};

/// The media texts in English (left to right), used when the build language is "en".
using EnglishMedia = EnglishLanguage<IMediaLanguage>;
/// The media texts in Persian (right to left), the ones shown.
using PersianMedia = PersianLanguage<IMediaLanguage>;
