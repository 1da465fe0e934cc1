/*
 * Registers the phone's icon sets, file browser and pop-up layer with the layers below, which then
 * reach them through their own interfaces.
 */
#include "shell/mobile/PhoneShellHooks.h"

#include "attendeelist/assets/AttendanceMobileAssets.h"
#include "live/connection/assets/ConnectionMobileAssets.h"
#include "live/dataaccess/hooks/PhoneFileBrowser.h"
#include "media/assets/MediaMobileAssets.h"
#include "playback/assets/PlaybackMobileAssets.h"
#include "presenter/assets/PresenterMobileAssets.h"
#include "presenter/whiteboard/model/WhiteboardModel.h"
#include "shell/mobile/PhoneDialogs.h"
#include "shell/mobile/ShellPhonePopUpLayer.h"

namespace PhoneShellHooks {

void installIconSets()
{
    ConnectionMobileAssets::install();
    AttendanceMobileAssets::install();
    PresenterMobileAssets::install(); // and the pointer's
    WhiteboardModel::install();       // the whiteboard's set and its tabs
    MediaMobileAssets::install();
    PlaybackMobileAssets::install();
}

void installFileBrowser()
{
    // False asks for documents, not packages. No item is passed, so the browser opens over the
    // top-level item. The returned dialog can be dropped, as it deletes itself.
    PhoneFileBrowser::install(
        [](PhoneFileBrowser::Chosen chosen) { PhoneDialogs::openFileBrowser(false, std::move(chosen)); });
}

void removeFileBrowser()
{
    PhoneFileBrowser::install({});
}

void installPopUps()
{
    // Static because its address is handed out, so the layer has to outlive this call.
    static ShellPhonePopUpLayer layer;
    PhonePopUps::install(&layer);
}

} // namespace PhoneShellHooks
