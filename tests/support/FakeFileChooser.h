#pragma once

#include "core/platform/INativeFileChooser.h"
#include "core/util/Scheduler.h"

#include <QStringList>

/// The computer's file dialog for a test: answers with the file in answer, on a later turn of the
/// loop, and records each filter pattern it was opened with. The test installs it.
class FakeFileChooser : public INativeFileChooser
{
public:
    void browse(const QString &, const QString &filterPattern, Callback callback) override
    {
        patterns << filterPattern;
        const QString file = answer;
        Scheduler::instance().callLater([callback, file] { callback(file); });
    }

    QString answer;
    QStringList patterns;
};
