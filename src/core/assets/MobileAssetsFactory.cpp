#include "core/assets/MobileAssetsFactory.h"

#include "core/assets/GlobalMobileAssets.h"

MobileAssetsFactory::MobileAssetsFactory()
    : m_attendanceAssets(make<IAttendanceAssets>()), m_connectionAssets(make<IConnectionAssets>()),
      m_deskshareAssets(make<IDeskshareAssets>()), m_globalAssets(std::make_shared<GlobalMobileAssets>()),
      m_mediaAssets(make<IMediaAssets>()), m_pointerAssets(make<IPointerAssets>()),
      m_presenterAssets(make<IPresenterAssets>()), m_whiteboardAssets(make<IWhiteboardAssets>()),
      m_playbackAssets(make<IPlaybackAssets>())
{
}

MobileAssetsFactory::~MobileAssetsFactory() = default;
