#include "core/vo/File.h"

#include "core/util/AssignIfChanged.h"

File::File(QObject *parent) : QObject(parent) {}

// The last piece after a ".": a name without one is its own extension, a trailing "." gives "".
QString File::extension() const
{
    return m_name.section(QLatin1Char('.'), -1);
}

void File::setName(const QString &name)
{
    if (!assignIfChanged(m_name, name))
        return;
    Q_EMIT nameChanged();
    Q_EMIT extensionChanged();
}

void File::setSize(double size)
{
    if (!assignIfChanged(m_size, size))
        return;
    Q_EMIT sizeChanged();
}

void File::setIsDirectory(bool isDirectory)
{
    if (!assignIfChanged(m_isDirectory, isDirectory))
        return;
    Q_EMIT isDirectoryChanged();
}

void File::setModifiedDate(const QDateTime &modifiedDate)
{
    if (!assignIfChanged(m_modifiedDate, modifiedDate))
        return;
    Q_EMIT modifiedDateChanged();
}

void File::setPath(const QString &path)
{
    if (!assignIfChanged(m_path, path))
        return;
    Q_EMIT pathChanged();
}

void File::setUrl(const QString &url)
{
    if (!assignIfChanged(m_url, url))
        return;
    Q_EMIT urlChanged();
}

void File::setIsAvailableOnline(bool isAvailableOnline)
{
    if (!assignIfChanged(m_isAvailableOnline, isAvailableOnline))
        return;
    Q_EMIT isAvailableOnlineChanged();
}
