#pragma once

#include "core/eventmanager/BaseModule.h"
#include "core/util/AreaSingleton.h"

#include <memory>

class DeskshareSharedPropertyManager;
class DeskshareEventLoader;

/// The desk-share area: who shares a screen and who may.
class DeskshareModel : public BaseModule, public AreaSingleton<DeskshareModel>
{
    friend class AreaSingleton<DeskshareModel>;
    Q_OBJECT
public:
    using AreaSingleton::getInstance;
    using AreaSingleton::releaseInstance;

    DeskshareSharedPropertyManager *mSharedPropertyManager() const { return m_writer.get(); }
    void reset() override;
    /// A reported grant key: the participant becomes (or stops being) an owner of the area.
    void applyGrant(const QString &username, bool allowed);

private:
    DeskshareModel();
    ~DeskshareModel() override;

    std::unique_ptr<DeskshareEventLoader> m_loader;
    std::unique_ptr<DeskshareSharedPropertyManager> m_writer;
};
