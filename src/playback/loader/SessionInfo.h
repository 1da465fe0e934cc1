#pragma once

#include <QByteArray>
#include <QString>

/// The session info file of a recording: the first AMF0 value, an object.
struct SessionInfo
{
    double totalTime = 0; ///< not a number when the file has none
    bool hasSessionFields = false;
    int groupNo = 0;
    QString dateTime;
    QString courseName;
    QString courseCode;

    /// Decodes the file; false (with why) when its first value is not an object.
    static bool parse(const QByteArray &bytes, SessionInfo *info, QString *why);
};
