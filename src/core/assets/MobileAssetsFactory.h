#pragma once

#include "core/assets/IAssetsFactory.h"
#include "core/util/HookSlot.h"

#include <functional>
#include <memory>

/// The factory of the phone icon sets: it makes one instance of each set when it is created and
/// hands out that instance on every call.
///
/// The core makes the session-wide set itself. The other sets live in the area libraries above
/// the core, so each of those libraries installs a maker for its set at start-up, before the
/// first factory is made, through a static install() of the set's own class that the edition's
/// start-up calls (`ConnectionMobileAssets::install();`), which does:
///     MobileAssetsFactory::installMaker<IConnectionAssets>(
///         [] { return std::make_shared<ConnectionMobileAssets>(); });
/// A set whose maker is not installed is answered as none.
class MobileAssetsFactory : public IAssetsFactory
{
public:
    template <class Set> using Maker = std::function<std::shared_ptr<Set>()>;

    template <class Set> static void installMaker(Maker<Set> maker) { makerOf<Set>() = std::move(maker); }

    MobileAssetsFactory();
    ~MobileAssetsFactory() override;

    IAttendanceAssets *attendanceAssets() const override { return m_attendanceAssets.get(); }
    IConnectionAssets *connectionAssets() const override { return m_connectionAssets.get(); }
    IDeskshareAssets *deskshareAssets() const override { return m_deskshareAssets.get(); }
    IGlobalAssets *globalAssets() const override { return m_globalAssets.get(); }
    IMediaAssets *mediaAssets() const override { return m_mediaAssets.get(); }
    IPointerAssets *pointerAssets() const override { return m_pointerAssets.get(); }
    IPresenterAssets *presenterAssets() const override { return m_presenterAssets.get(); }
    IWhiteboardAssets *whiteboardAssets() const override { return m_whiteboardAssets.get(); }
    IPlaybackAssets *playbackAssets() const override { return m_playbackAssets.get(); }

private:
    // One maker per set type for the whole program; shared_ptr keeps the deleter of the library
    // that made the set, so the core destroys sets whose types it never sees complete.
    template <class Set> static Maker<Set> &makerOf()
    {
        static HookSlot<Maker<Set>> maker;
        return maker.value();
    }

    template <class Set> static std::shared_ptr<Set> make()
    {
        const Maker<Set> &maker = makerOf<Set>();
        return maker ? maker() : nullptr;
    }

    std::shared_ptr<IAttendanceAssets> m_attendanceAssets;
    std::shared_ptr<IConnectionAssets> m_connectionAssets;
    std::shared_ptr<IDeskshareAssets> m_deskshareAssets;
    std::shared_ptr<IGlobalAssets> m_globalAssets;
    std::shared_ptr<IMediaAssets> m_mediaAssets;
    std::shared_ptr<IPointerAssets> m_pointerAssets;
    std::shared_ptr<IPresenterAssets> m_presenterAssets;
    std::shared_ptr<IWhiteboardAssets> m_whiteboardAssets;
    std::shared_ptr<IPlaybackAssets> m_playbackAssets;
};
