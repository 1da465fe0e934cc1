#pragma once

/// Opens the publisher chooser for the share panel's live-camera choice, over the application's
/// top-level window, and hands the chosen user name on.
class PublisherChooserOpener
{
public:
    /// Installs the chooser into the share panel's choosers.
    static void install();
};
