#pragma once

#include "core/lang/TextTable.h"

// The attendance table's keys, read by OZO_TEXT_TABLE.
// clang-format off
#define OZO_ATTENDANCE_TEXTS(text, own, part)                                                                          \
    text(AGREE)                                                                                                        \
    text(DISAGREE)                                                                                                     \
    text(RAISE_HAND)                                                                                                   \
    text(BAD_VOICE)                                                                                                    \
    text(HAPPY)                                                                                                        \
    text(SAD)                                                                                                          \
    text(APPLAUSE)                                                                                                     \
    text(INVISIBLE)                                                                                                    \
    text(REMOVE_STATUS)                                                                                                \
    own(SHARE_YOUR_STATUS)                                                                                             \
    text(GRANTS)                                                                                                       \
    text(MICROPHONE)                                                                                                   \
    text(WEBCAM)                                                                                                       \
    text(CONTENT)                                                                                                      \
    text(NOTE)                                                                                                         \
    text(CHAT)                                                                                                         \
    text(KICK_OUT_TITLE)                                                                                               \
    text(KICK_OUT)                                                                                                     \
    text(BLOCK_USER)                                                                                                   \
    text(USER_SETTING_TITLE)                                                                                           \
    text(SETTINGS)                                                                                                     \
    text(ATTENDEES)                                                                                                    \
    text(PERSONS)                                                                                                      \
    text(SETTINGS_AND_PERMISSIONS)                                                                                     \
    text(PUBLISHERS)                                                                                                   \
    part(SHARE_YOUR_STATUS_MOBILE)
// clang-format on

/// The attendance area's texts: the status captions, the attendee list, its permission dialogs
/// and the publishers strips. SHARE_YOUR_STATUS has a short form on phones.
class IAttendanceLanguage : public ILanguage
{
    Q_OBJECT
    QML_ANONYMOUS
    OZO_ATTENDANCE_TEXTS(OZO_TEXT_PROPERTY, OZO_TEXT_PROPERTY, OZO_TEXT_SKIP)

public:
    using ILanguage::ILanguage;
    OZO_TEXT_TABLE(OZO_ATTENDANCE_TEXTS)

    /// The phone gets the short form.
    QString SHARE_YOUR_STATUS() const;
};

/// The attendance texts in English (left to right).
using EnglishAttendance = EnglishLanguage<IAttendanceLanguage>;
/// The attendance texts in Persian (right to left), the ones shown.
using PersianAttendance = PersianLanguage<IAttendanceLanguage>;
