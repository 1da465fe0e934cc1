#pragma once

#include "core/eventmanager/BaseModule.h"
#include "core/util/AreaSingleton.h"

#include <memory>

class PointerSharedPropertyManager;
class PointerEventLoader;

/// The shared pointer of the presenter.
class PointerModel : public BaseModule, public AreaSingleton<PointerModel>
{
    friend class AreaSingleton<PointerModel>;
    Q_OBJECT
public:
    using AreaSingleton::getInstance;
    using AreaSingleton::releaseInstance;

    PointerSharedPropertyManager *mSharedPropertyManager() const { return m_writer.get(); }
    void initComponents() override;
    void reset() override;

private:
    PointerModel();
    ~PointerModel() override;

    std::unique_ptr<PointerEventLoader> m_loader;
    std::unique_ptr<PointerSharedPropertyManager> m_writer;
};
