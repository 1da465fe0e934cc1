#include "live/dataaccess/model/ContentFileList.h"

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
