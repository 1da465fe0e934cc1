#pragma once

#include "core/eventmanager/BaseModule.h"
#include "core/util/AreaSingleton.h"

#include <memory>

class ChatSharedPropertyManager;
class ChatEventLoader;

/// The text chat of the class.
class ChatModel : public BaseModule, public AreaSingleton<ChatModel>
{
    friend class AreaSingleton<ChatModel>;
    Q_OBJECT
public:
    using AreaSingleton::getInstance;
    using AreaSingleton::releaseInstance;

    ChatSharedPropertyManager *mSharedPropertyManager() const { return m_writer.get(); }
    void initComponents() override;
    void reset() override;
    /// A reported grant key: the participant becomes (or stops being) an owner of the area.
    void applyGrant(const QString &username, bool allowed);

private:
    ChatModel();
    ~ChatModel() override;

    std::unique_ptr<ChatEventLoader> m_loader;
    std::unique_ptr<ChatSharedPropertyManager> m_writer;
};
