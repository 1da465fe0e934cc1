#pragma once

#include <QString>
#include <QStringList>
#include <functional>

/// The choosers that the share panel opens and other areas provide: the content-file chooser and
/// the chooser of the participant whose camera a tab shows. Installed at start-up; each is handed
/// what it offers and answers the choice once, or an empty text when nothing was chosen. The file
/// chooser is also told the placeholder tab it was opened for; one that puts the document on that
/// tab itself (the whiteboard's content chooser and its requester) answers nothing.
class ShareChoosers
{
public:
    using Answer = std::function<void(const QString &choice)>;
    using FileChooser =
        std::function<void(int tabIndex, const QStringList &extensions, const QString &caption, Answer answer)>;
    using OwnerChooser = std::function<void(Answer answer)>;

    static void installFileChooser(FileChooser chooser);
    static void installOwnerChooser(OwnerChooser chooser);

    /// The file types the share panel offers, in this order, and their caption.
    static QStringList contentExtensions();
    static QString contentExtensionsCaption();

    /// Opens the chooser; false when none is installed (nothing is answered then).
    static bool chooseFile(int tabIndex, const QStringList &extensions, const QString &caption, Answer answer);
    static bool chooseOwner(Answer answer);
};
