#pragma once

#include "core/lang/TextTable.h"

// The global table's keys, read by OZO_TEXT_TABLE.
// clang-format off
#define OZO_GLOBAL_TEXTS(text, own, part)                                                                              \
    text(FAILED_TO_GET_CONFIGURATION)                                                                                  \
    text(FAILED_TO_GET_SESSION_INFO)                                                                                   \
    text(FAILED_TO_FINISH_CLASS)                                                                                       \
    text(ELAPSED_TIME)                                                                                                 \
    text(ATTENDANCE_TIME)                                                                                              \
    text(ERROR)                                                                                                        \
    text(YES)                                                                                                          \
    text(NO)                                                                                                           \
    text(OK)                                                                                                           \
    text(CANCEL)                                                                                                       \
    own(UPLOAD_FILE_FROM_COMPUTER)                                                                                     \
    text(FINISH_CLASS)                                                                                                 \
    text(FINISH_CLASS_WARNING)                                                                                         \
    text(PLEASE_WAIT)                                                                                                  \
    text(SHARE_SCREEN)                                                                                                 \
    text(EXIT)                                                                                                         \
    text(PRESENTATION_LAYOUT)                                                                                          \
    text(LOBBY_LAYOUT)                                                                                                 \
    text(HOST_PRIVILEDGE)                                                                                              \
    text(COURSE_CODE)                                                                                                  \
    text(GROUP)                                                                                                        \
    text(TEACHER)                                                                                                      \
    text(STATUS)                                                                                                       \
    text(ENTER)                                                                                                        \
    text(NO_RUNNING_SESSION)                                                                                           \
    text(GRANT_ALL)                                                                                                    \
    text(REVOKE_ALL)                                                                                                   \
    text(NO_CHANGE)                                                                                                    \
    text(DASHBOARD)                                                                                                    \
    text(MOVE)                                                                                                         \
    part(UPLOAD_FILE_FROM_DEVICE)
// clang-format on

/// The session-wide text table, offered by the global model as mLang. HOST_PRIVILEDGE is spelled so.
class IGlobalLanguage : public ILanguage
{
    Q_OBJECT
    QML_ANONYMOUS
    OZO_GLOBAL_TEXTS(OZO_TEXT_PROPERTY, OZO_TEXT_PROPERTY, OZO_TEXT_SKIP)

public:
    using ILanguage::ILanguage;
    OZO_TEXT_TABLE(OZO_GLOBAL_TEXTS)

    /// Decided at each reading: the runtime tells a phone from a computer.
    QString UPLOAD_FILE_FROM_COMPUTER() const;
};

/// The session-wide texts in English. Some begin with U+064D, and ATTENDANCE_TIME is the Persian text.
using EnglishGlobal = EnglishLanguage<IGlobalLanguage>;
/// The session-wide texts in Persian, the ones shown.
using PersianGlobal = PersianLanguage<IGlobalLanguage>;
