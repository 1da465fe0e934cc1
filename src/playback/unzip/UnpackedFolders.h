#pragma once

#include <QString>

/// The folders that saved-session packages are unpacked into. Each folder of this run is claimed
/// with a lock file beside it while the run lasts and removed at exit; at start the folders that
/// no running program claims any more are removed.
class UnpackedFolders
{
public:
    /// The name every unpacked folder starts with, under the system's temporary folder.
    static QString prefix();
    /// Claims a folder of this run.
    static void claim(const QString &folder);
    /// Removes one folder of this run and its claim.
    static void remove(const QString &folder);
    /// Removes every folder of this run (at exit).
    static void removeAll();
    /// Removes the unpacked folders no running program claims; returns how many went.
    static int removeStale();
};
