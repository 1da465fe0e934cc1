#pragma once

#include <QString>
#include <QStringList>
#include <functional>

/// The choosers that the share panel opens and other areas provide: the content-file chooser and
/// the chooser of the participant whose camera a tab shows. Installed at start-up; each is handed
/// what it offers and answers the choice once, or an empty text when nothing was chosen.
class ShareChoosers
{
public:
    using Answer = std::function<void(const QString &choice)>;
    using FileChooser = std::function<void(const QStringList &extensions, const QString &caption, Answer answer)>;
    using OwnerChooser = std::function<void(Answer answer)>;

    static void installFileChooser(FileChooser chooser);
    static void installOwnerChooser(OwnerChooser chooser);

    /// The file types the share panel offers, in this order, and their caption.
    static QStringList contentExtensions();
    static QString contentExtensionsCaption();

    /// Opens the chooser; false when none is installed (nothing is answered then).
    static bool chooseFile(const QStringList &extensions, const QString &caption, Answer answer);
    static bool chooseOwner(Answer answer);
};
