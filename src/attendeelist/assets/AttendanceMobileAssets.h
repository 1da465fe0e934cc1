#pragma once

#include "attendeelist/assets/IAttendanceAssets.h"

/// The phone's attendance pictures, held in the attendee list's QML module; the set that the phone
/// icon factory hands out as attendanceAssets.
class AttendanceMobileAssets : public IAttendanceAssets
{
    Q_OBJECT

public:
    explicit AttendanceMobileAssets(QObject *parent = nullptr) : IAttendanceAssets(parent) {}
    /// Installs the maker of this set into the phone icon factory; before the first factory is made.
    static void install();
    /// The address of one picture of the set by its file name.
    static QUrl icon(const QString &file);

    QUrl AGREE_ICON() const override { return icon(QStringLiteral("agree.svg")); }
    QUrl DISAGREE_ICON() const override { return icon(QStringLiteral("disagree.svg")); }
    QUrl RAISE_HAND_ICON() const override { return icon(QStringLiteral("raise_hand.svg")); }
    QUrl BAD_VOICE_ICON() const override { return icon(QStringLiteral("bad_voice.svg")); }
    QUrl HAPPY_ICON() const override { return icon(QStringLiteral("happy.svg")); }
    QUrl SAD_ICON() const override { return icon(QStringLiteral("sad.svg")); }
    QUrl APPLAUSE_ICON() const override { return icon(QStringLiteral("applause.svg")); }
    QUrl INVISIBLE_ICON() const override { return icon(QStringLiteral("invisible.svg")); }
    QUrl EMPTY_ICON() const override { return icon(QStringLiteral("empty.svg")); }
    QUrl SETTINGS_ICON() const override { return icon(QStringLiteral("settings.svg")); }
};
