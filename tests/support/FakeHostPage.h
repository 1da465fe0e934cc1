#pragma once

#include "core/platform/IHostPage.h"

/// The page hosting the web edition, for a test: no user agent, and closing its window is only
/// counted. The test installs it.
class FakeHostPage : public IHostPage
{
public:
    QString userAgent() const override { return {}; }
    void closeWindow() override { ++closed; }

    int closed = 0;
};
