#pragma once

#include "live/dataaccess/model/ContentFileRequester.h"

/// A requester of the "simple" conversion: one slide file per page; the availability result is
/// also the tab's slide count.
class SimpleContentFileRequester : public ContentFileRequester
{
    Q_OBJECT
public:
    explicit SimpleContentFileRequester(QObject *parent = nullptr);
    void checkContentResult(double result) override;
};
