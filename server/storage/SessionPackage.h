#pragma once

#include <QString>
#include <QStringList>

namespace ozo::server {

/// The saved-session package of a recording: a zip archive of the recording's tree, with UTF-8
/// entry names relative to its root ("session_info.events", "events/...", "media/...",
/// "converted_simple/..."). Hidden names and symbolic links are left out.
class SessionPackage
{
public:
    /// The files of the tree below folder, as entry names, sorted.
    static QStringList entries(const QString &folder);

    /// Writes the package of the recording in folder to file (through a temporary file beside it,
    /// so a failed export leaves no half archive). False, with why, when folder holds no finished
    /// recording (no session info file) or the archive cannot be written.
    static bool write(const QString &folder, const QString &file, QString *error);

    /// Checks the export's arguments against the recordings folder: the name is one segment, the
    /// session's folder stays inside recordingsFolder (symbolic links resolved) and holds a finished
    /// recording, the file ends in ".ozo". Gives the session's folder, or empty with why.
    static QString recordingFolder(const QString &recordingsFolder, const QString &sessionName, const QString &file,
                                   QString *error);
};

} // namespace ozo::server
