#pragma once

#include "core/util/AreaSingleton.h"

#include <QObject>
#include <QPointer>

class DeskshareModel;
class EventDispatcher;

/// The relay of a replayed class's desk share: it installs a connector of its own in the
/// desk-share model and, at every "seek" and "cursor_location_changed" of the playback clock,
/// has it tell the local desk-share program which recorded stream to show, where, and where the
/// cursor is.
class DesksharePlayback : public QObject, public AreaSingleton<DesksharePlayback>
{
    Q_OBJECT
public:
    using AreaSingleton::getInstance;
    using AreaSingleton::releaseInstance;

    /// Installs a new connector (replacing the one before) and follows the clock, once.
    void init2();
    /// Forward to the connector installed in the model at that moment, when it is one of ours.
    void updateDS();
    void updateCursor();

private:
    friend class AreaSingleton<DesksharePlayback>;
    DesksharePlayback();
    ~DesksharePlayback() override;

    QPointer<DeskshareModel> m_model;
    QPointer<EventDispatcher> m_clock;
};
