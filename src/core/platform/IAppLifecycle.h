#pragma once

/// What the phone's application object does for the shell: quit, keep the device awake, keep
/// running in the background. Going to the background and being invoked again reach the shell as
/// explicit calls. On Linux quitting ends the event loop; tests install a fake.
class IAppLifecycle
{
public:
    virtual ~IAppLifecycle() = default;
    virtual void quit(int exitCode) = 0;
    virtual void setKeepAwake(bool on) = 0;
    virtual void setRunInBackground(bool on) = 0;

    static IAppLifecycle *instance();
    /// Installs service (not owned); null restores the Linux one.
    static void install(IAppLifecycle *service);
};
