#pragma once

#include "core/eventmanager/BaseModule.h"
#include "core/util/AreaSingleton.h"

#include <memory>

class AttendanceSharedPropertyManager;
class AttendanceEventLoader;

/// The attendee list: the participants present and their statuses.
class AttendanceModel : public BaseModule, public AreaSingleton<AttendanceModel>
{
    friend class AreaSingleton<AttendanceModel>;
    Q_OBJECT
public:
    using AreaSingleton::getInstance;
    using AreaSingleton::releaseInstance;

    AttendanceSharedPropertyManager *mSharedPropertyManager() const { return m_writer.get(); }
    void initComponents() override;
    void reset() override;

private:
    AttendanceModel();
    ~AttendanceModel() override;

    std::unique_ptr<AttendanceEventLoader> m_loader;
    std::unique_ptr<AttendanceSharedPropertyManager> m_writer;
};
