#pragma once

#include "core/platform/IAppLifecycle.h"

#include <QList>

/// The phone's application object for a test: records each quit's exit code and the last
/// keep-awake and background wishes. The test installs it.
class FakeLifecycle : public IAppLifecycle
{
public:
    void quit(int exitCode) override { quits << exitCode; }
    void setKeepAwake(bool on) override { keepAwake = on; }
    void setRunInBackground(bool on) override { background = on; }

    QList<int> quits;
    bool keepAwake = false;
    bool background = false;
};
