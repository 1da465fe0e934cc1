#pragma once

#include "attendeelist/assets/IAttendanceAssets.h"

/// The phone's attendance pictures, held in the attendee list's QML module; the set that the phone
/// icon factory hands out as attendanceAssets.
class AttendanceMobileAssets : public IAttendanceAssets
{
    Q_OBJECT

public:
    explicit AttendanceMobileAssets(QObject *parent = nullptr);
    /// Installs the maker of this set into the phone icon factory; before the first factory is made.
    static void install();
};
