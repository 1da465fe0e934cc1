#pragma once

#include "core/eventmanager/IEventLoader.h"

class AttendanceModel;

/// Applies the attendance area's keys to its model.
class AttendanceEventLoader : public IEventLoader
{
public:
    explicit AttendanceEventLoader(AttendanceModel *model) : m_model(model) {}
    void handleEvent(const OzoEvent &event, double timeStamp = -1, bool moreFollows = false) override;
    void connectHandler() override {}
    void reset() override;

private:
    AttendanceModel *m_model;
};
