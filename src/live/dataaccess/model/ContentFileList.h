#pragma once

#include "core/util/AreaSingleton.h"
#include "core/vo/File.h"

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

/// The content listing of the class session's folder, as the last listing request left it; the
/// presenter area's contentFiles and the content chooser's list. It owns its records.
class ContentFileList : public QObject, public AreaSingleton<ContentFileList>
{
    Q_OBJECT
    friend class AreaSingleton<ContentFileList>;
    QML_ELEMENT
    QML_UNCREATABLE("the one content listing is ContentFileList::instance()")
    Q_PROPERTY(QList<File *> files READ files NOTIFY filesChanged)

public:
    /// The one listing (getInstance()).
    static ContentFileList *instance() { return getInstance(); }

    QList<File *> files() const { return m_files; }
    /// Replaces the listing whole; takes the records.
    void setFiles(const QList<File *> &files);

Q_SIGNALS:
    void filesChanged();

private:
    ContentFileList() { adopt(this); }
    ~ContentFileList() override;
    QList<File *> m_files;
};
