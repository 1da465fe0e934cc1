#include "live/dataaccess/model/ContentFileList.h"

#include "core/util/Singletons.h"

namespace {
ContentFileList *g_list = nullptr;
}

ContentFileList *ContentFileList::instance()
{
    if (!g_list) {
        g_list = new ContentFileList;
        Singletons::track(&ContentFileList::releaseInstance);
    }
    return g_list;
}

void ContentFileList::releaseInstance()
{
    if (g_list)
        Singletons::forget(&ContentFileList::releaseInstance);
    delete g_list;
    g_list = nullptr;
}

ContentFileList::~ContentFileList()
{
    qDeleteAll(m_files);
}

void ContentFileList::setFiles(const QList<File *> &files)
{
    const QList<File *> old = m_files;
    m_files = files;
    for (File *f : files)
        f->setParent(this);
    Q_EMIT filesChanged();
    // The rows that showed them are gone by now.
    for (File *f : old) {
        if (!files.contains(f))
            f->deleteLater();
    }
}
