#pragma once

#include "core/eventmanager/BaseModule.h"
#include "core/util/AreaSingleton.h"

#include <memory>

class NoteSharedPropertyManager;
class NoteEventLoader;

/// The shared note of the class.
class NoteModel : public BaseModule, public AreaSingleton<NoteModel>
{
    friend class AreaSingleton<NoteModel>;
    Q_OBJECT
public:
    using AreaSingleton::getInstance;
    using AreaSingleton::releaseInstance;

    NoteSharedPropertyManager *mSharedPropertyManager() const { return m_writer.get(); }
    void initComponents() override;
    void reset() override;
    /// A reported grant key: the participant becomes (or stops being) an owner of the area.
    void applyGrant(const QString &username, bool allowed);

private:
    NoteModel();
    ~NoteModel() override;

    std::unique_ptr<NoteEventLoader> m_loader;
    std::unique_ptr<NoteSharedPropertyManager> m_writer;
};
