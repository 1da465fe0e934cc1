#pragma once

#include <QString>
#include <functional>

/// The platform's chooser of one local file: the phone's system chooser, or a computer's
/// file-open dialog. Installed by the shell; tests install a fake. Without one, the content chooser
/// opens the toolkit's own file dialog.
class INativeFileChooser
{
public:
    /// The chosen file's local path, or an empty text when the user cancelled or it failed.
    using Callback = std::function<void(const QString &localFile)>;

    virtual ~INativeFileChooser() = default;
    /// Opens the chooser. filterPattern is "*.pdf;*.ppt" style ("*" for every kind), caption
    /// describes it. The callback runs at most once.
    virtual void browse(const QString &caption, const QString &filterPattern, Callback callback) = 0;

    static void install(INativeFileChooser *chooser);
    static INativeFileChooser *current();
};
