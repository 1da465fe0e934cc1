/*
 * Starts a replay from the clock's source. It clears what an earlier replay left, listens for the
 * outcome and then asks for the session information. Success reloads the areas that were reset,
 * arranges the layout and plays; a fault or a missing source ends in fail().
 */
#include "playback/command/LoadSessionInfoCommand.h"

#include "core/alert/Alert.h"
#include "core/seams/IPlaybackLoaderFactory.h"
#include "playback/PlaybackLogging.h"
#include "playback/control/PlaybackShellHooks.h"
#include "playback/events/PlaybackSourceEvent.h"
#include "playback/lang/PlaybackTexts.h"
#include "playback/loader/ModuleLoaderRegistry.h"
#include "playback/model/PlaybackModel.h"

#include <QPointer>
#include <cmath>
#include <memory>

namespace {

/// Whether a replay has begun on this clock: a later load starts another one.
bool replayBegun(const PlaybackModel *clock)
{
    // The registry may not exist yet, which counts as having no loaders.
    const ModuleLoaderRegistry *loaders = ModuleLoaderRegistry::existingInstance();
    return !std::isnan(clock->totalTime()) || clock->elapsedTime() > 0 || (loaders && loaders->count() > 0);
}

void fail(const QString &why)
{
    qCWarning(lcPlaybackLoad).noquote() << "replay not started:" << why;
    Alert::show(PlaybackTexts::loadFailed());
    PlaybackShellHooks::backToStart();
}

} // namespace

void LoadSessionInfoCommand::execute(Event &)
{
    PlaybackModel *clock = PlaybackModel::getInstance();
    IPlaybackLoaderFactory *source = clock->loaderFactory();
    if (!source) {
        fail(QStringLiteral("no replay source is installed"));
        return;
    }
    // Stays empty on a first replay; otherwise it carries the reset areas to the completion
    // handler.
    QList<ModuleLoaderRegistry::Area> areas;
    if (replayBegun(clock)) {
        // Another replay in the same run: nothing of the first one may go on.
        clock->restart();
        areas = ModuleLoaderRegistry::getInstance()->resetAll();
    }

    // Each handler runs once: both go as soon as either has run.
    struct Listeners
    {
        int complete = 0;
        int fault = 0;
    };
    // Shared by both handlers, because each id is known only after its handler has been made and
    // registered.
    auto ids = std::make_shared<Listeners>();
    // The source may be destroyed before it answers, so the handlers check this pointer.
    QPointer<IPlaybackLoaderFactory> guard(source);
    auto removeBoth = [guard, ids] {
        if (!guard)
            return;
        guard->removeEventListener(ids->complete);
        guard->removeEventListener(ids->fault);
    };
    ids->complete = source->addEventListener(
        PlaybackSourceEvent::COMPLETE,
        [guard, removeBoth, areas](Event &) {
            removeBoth();
            if (!guard)
                return;
            ModuleLoaderRegistry::reload(areas, guard.data());
            PlaybackShellHooks::organize();
            PlaybackModel::getInstance()->play();
        },
        clock);
    ids->fault = source->addEventListener(
        PlaybackSourceEvent::FAULT,
        [removeBoth](Event &e) {
            removeBoth();
            const auto *fault = e.as<PlaybackSourceEvent>();
            fail(fault ? fault->reason : QString());
        },
        clock);
    // Comes last, so that a source answering at once finds both listeners in place.
    source->loadSessionInfo();
}
