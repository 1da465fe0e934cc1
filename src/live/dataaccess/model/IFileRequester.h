#pragma once

#include <QString>

class File;

/// Receives the content chooser's result.
class IFileRequester
{
public:
    virtual ~IFileRequester() = default;
    /// A document already in the content folder.
    virtual void existingFileSelected(File *file) = 0;
    /// A local file to upload, as the file dialog or the device's chooser gives it.
    virtual void fileUploadSelected(const QString &localFile) = 0;
};
