#pragma once

/// What a shell on a phone installs for the layers below it, by both editions' start-up.
namespace PhoneShellHooks {
/// The makers of every area's phone icon set, before the first icon-set factory is made.
void installIconSets();
/// The phone file browser that the content chooser opens beside the device's chooser.
void installFileBrowser();
void removeFileBrowser();
/// The pop-up layer the areas open their phone pop-ups on (PhonePopUps); stays installed.
void installPopUps();
} // namespace PhoneShellHooks
