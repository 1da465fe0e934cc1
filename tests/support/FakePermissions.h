#pragma once

#include "core/platform/IPermissions.h"

#include <QStringList>

/// The phone's permissions for a test: grants what is listed in granted (everything with
/// grantsAll); a request is answered at once, refused for the names in refused. Records what was
/// asked and requested. The test installs it.
class FakePermissions : public IPermissions
{
public:
    bool isGranted(const QString &name) override
    {
        asked << name;
        return grantsAll || granted.contains(name);
    }
    void request(const QString &name, Answer answer) override
    {
        requested << name;
        answer(!refused.contains(name));
    }

    QStringList granted, refused, asked, requested;
    bool grantsAll = false;
};
