#pragma once

#include "core/eventmanager/BaseModule.h"

#include <memory>

class PointerSharedPropertyManager;
class PointerEventLoader;

/// The shared pointer of the presenter.
class PointerModel : public BaseModule
{
    Q_OBJECT
public:
    static PointerModel *getInstance();
    static void releaseInstance();

    PointerSharedPropertyManager *mSharedPropertyManager() const { return m_writer.get(); }
    void initComponents() override;
    void reset() override;

private:
    PointerModel();
    ~PointerModel() override;

    std::unique_ptr<PointerEventLoader> m_loader;
    std::unique_ptr<PointerSharedPropertyManager> m_writer;
};
