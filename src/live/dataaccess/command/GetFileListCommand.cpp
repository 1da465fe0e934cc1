#include "live/dataaccess/command/GetFileListCommand.h"

#include "core/util/ObjectTranslator.h"
#include "core/vo/File.h"
#include "live/dataaccess/FileDelegate.h"
#include "live/dataaccess/events/GetFileListEvent.h"
#include "live/dataaccess/model/ContentFileList.h"
#include "live/progress/ProgressLogging.h"

QList<File *> GetFileListCommand::filter(const QVariantList &records, const std::optional<QStringList> &extensions)
{
    QList<File *> files;
    for (const QVariant &record : records) {
        const std::optional<QVariantMap> fields = ObjectTranslator::fieldsOf(record);
        if (!fields)
            continue;
        auto *file = new File;
        ObjectTranslator::fill(file, *fields);
        if (!extensions) {
            files.append(file);
            continue;
        }
        int kept = 0;
        for (const QString &extension : *extensions) {
            if (extension != file->extension())
                continue;
            // The same record again for a repeated entry: one object per row.
            File *row = kept == 0 ? file : new File;
            if (kept > 0)
                ObjectTranslator::fill(row, *fields);
            files.append(row);
            ++kept;
        }
        if (kept == 0)
            delete file;
    }
    return files;
}

void GetFileListCommand::execute(Event &event)
{
    const auto *e = event.as<GetFileListEvent>();
    if (!e)
        return;
    const std::optional<QStringList> extensions = e->extensions;
    const auto call = FileDelegate().getFiles(e->path);
    if (!call)
        return;
    call->addResultHandler([extensions](const QVariant &result) {
        ContentFileList::instance()->setFiles(filter(result.toList(), extensions));
    });
    // A failed listing leaves the previous one.
    call->addErrorHandler([](const ozo::remoting::ErrorRecord &) { qCDebug(lcProgress) << "the content listing failed"; });
}
