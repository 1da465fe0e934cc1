#include "core/assets/GlobalMobileAssets.h"

namespace {

using K = IGlobalAssets::Key;

const IconRow<K> kRows[] = {
    {K::OK_ICON, "ok.svg"},
    {K::CANCEL_ICON, "cancel.svg"},
    {K::UPLOAD_ICON, "upload.svg"},
    {K::FINISH_CLASS_ICON, "finish.svg"},
    {K::LOBBY_ICON, "lobby.svg"},
    {K::PRESENTATION_ICON, "presentation.svg"},
    {K::DESKSHARE_ICON, "deskshare.svg"},
};

} // namespace

GlobalMobileAssets::GlobalMobileAssets(QObject *parent)
    : IGlobalAssets(IconTable::of<IGlobalAssets>("global icons", "qrc:/qt/qml/Ozo/Core/assets/icons/", kRows), parent)
{
}
