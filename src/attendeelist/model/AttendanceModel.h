#pragma once

#include "core/eventmanager/BaseModule.h"

#include <memory>

class AttendanceSharedPropertyManager;
class AttendanceEventLoader;

/// The attendee list: the participants present and their statuses.
class AttendanceModel : public BaseModule
{
    Q_OBJECT
public:
    static AttendanceModel *getInstance();
    static void releaseInstance();

    AttendanceSharedPropertyManager *mSharedPropertyManager() const { return m_writer.get(); }
    void initComponents() override;
    void reset() override;

private:
    AttendanceModel();
    ~AttendanceModel() override;

    std::unique_ptr<AttendanceEventLoader> m_loader;
    std::unique_ptr<AttendanceSharedPropertyManager> m_writer;
};
