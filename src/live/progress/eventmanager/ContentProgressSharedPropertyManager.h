#pragma once

#include "core/eventmanager/SharedPropertyManager.h"
#include "live/progress/eventmanager/IContentProgressEventList.h"

/// The writer of a conversion progress object.
class ContentProgressSharedPropertyManager : public SharedPropertyManager, public IContentProgressEventList
{
    Q_OBJECT
public:
    using SharedPropertyManager::SharedPropertyManager;
    /// Writes the progress string as the persistent key "progress#".
    void changeProgress(const QString &progress) override;
};
