#pragma once

#include "core/eventmanager/BaseModule.h"
#include "core/util/AreaSingleton.h"

#include <memory>

class PresenterSharedPropertyManager;
class PresenterEventLoader;

/// The presenter area: the tabbed presenter panels shared by index.
class PresenterModel : public BaseModule, public AreaSingleton<PresenterModel>
{
    friend class AreaSingleton<PresenterModel>;
    Q_OBJECT
public:
    using AreaSingleton::getInstance;
    using AreaSingleton::releaseInstance;

    PresenterSharedPropertyManager *mSharedPropertyManager() const { return m_writer.get(); }
    void initComponents() override;
    void reset() override;
    /// A reported grant key: the participant becomes (or stops being) an owner of the area.
    void applyGrant(const QString &username, bool allowed);

private:
    PresenterModel();
    ~PresenterModel() override;

    std::unique_ptr<PresenterEventLoader> m_loader;
    std::unique_ptr<PresenterSharedPropertyManager> m_writer;
};
