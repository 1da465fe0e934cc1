#pragma once

#include "attendeelist/model/AttendanceModel.h"
#include "chat/model/ChatModel.h"
#include "core/framework/CommandDispatcher.h"
#include "core/framework/CommandEvent.h"
#include "core/framework/Services.h"
#include "core/model/GlobalModel.h"
#include "core/platform/RuntimeInfo.h"
#include "core/util/Singletons.h"
#include "live/connection/model/ConnectionModel.h"
#include "media/model/MediaModel.h"
#include "note/model/NoteModel.h"
#include "playback/model/PlaybackModel.h"
#include "presenter/deskshare/model/DeskshareModel.h"
#include "presenter/model/PresenterModel.h"
#include "presenter/pointer/model/PointerModel.h"
#include "shell/layout/LayoutManagerFactory.h"

#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <functional>

/// Records the command events of the given types as they are dispatched: each as its type and
/// what the extractor takes from it.
class CommandRecorder : public QObject
{
public:
    using Extract = std::function<QVariant(Event &)>;

    explicit CommandRecorder(const QString &type, Extract extract = {})
    {
        CommandDispatcher::getInstance()->addEventListener(
            type, [this, extract](Event &event) { records << (extract ? extract(event) : QVariant(event.type())); },
            this);
    }
    ~CommandRecorder() override { CommandDispatcher::getInstance()->removeEventListeners(this); }

    QVariantList records;
};

/// Takes down every singleton (newest first, so areas before the models above them) and the
/// start-up settings, so that test functions do not see each other's state.
inline void releaseShellSingletons()
{
    Singletons::releaseAll();
    GlobalModel::setInitParams({});
    GlobalModel::setAssetsFactory(nullptr);
    RuntimeInfo::setVersionText(QString());
}
