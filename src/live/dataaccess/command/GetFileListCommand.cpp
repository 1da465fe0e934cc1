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
        std::unique_ptr<File> file = ObjectTranslator::objectToInstance<File>(record);
        if (!file)
            continue;
        if (!extensions) {
            files.append(file.release());
            continue;
        }
        // A record is kept once for every entry of the list that equals its extension.
        for (const QString &extension : *extensions) {
            if (extension == file->extension())
                files.append(ObjectTranslator::objectToInstance<File>(record).release());
        }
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
        const QVariantList records = result.toList();
        const QList<File *> files = filter(records, extensions);
        qCDebug(lcProgress) << "content listing:" << records.size() << "entries," << files.size() << "kept";
        ContentFileList::instance()->setFiles(files);
    });
    // A failed listing leaves the previous one.
    call->addErrorHandler(
        [](const ozo::remoting::ErrorRecord &) { qCDebug(lcProgress) << "the content listing failed"; });
}
