#pragma once

#include "protocol/amf/Amf0.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QVariantMap>

/// Writes recordings as the class server does: AMF0 records back to back, the session info file,
/// and the tree of a recording under a folder.
namespace RecordedFiles {

struct Record
{
    QString key;
    double timeStamp = 0;
    QVariant value;
    QVariantMap internalFields; ///< non-empty: an internalValue record with these fields
};

inline QByteArray record(const Record &r)
{
    QVariantMap m;
    m.insert(QStringLiteral("key"), r.key);
    m.insert(QStringLiteral("timeStamp"), r.timeStamp);
    if (!r.internalFields.isEmpty()) {
        m.insert(QStringLiteral("internalValue"), true);
        for (auto it = r.internalFields.cbegin(); it != r.internalFields.cend(); ++it)
            m.insert(it.key(), it.value());
    } else {
        m.insert(QStringLiteral("value"), r.value);
    }
    ozo::amf::Amf0Writer w;
    w.write(m);
    return w.take();
}

inline QByteArray events(const QList<Record> &records)
{
    QByteArray out;
    for (const Record &r : records)
        out += record(r);
    return out;
}

inline QByteArray sessionInfo(double totalTime, int groupNo, const QString &dateTime, const QString &courseName,
                              const QString &courseCode)
{
    QVariantMap m;
    m.insert(QStringLiteral("totalTime"), totalTime);
    m.insert(QStringLiteral("groupNo"), double(groupNo));
    m.insert(QStringLiteral("dateTime"), dateTime);
    m.insert(QStringLiteral("courseName"), courseName);
    m.insert(QStringLiteral("courseCode"), courseCode);
    ozo::amf::Amf0Writer w;
    w.write(m);
    return w.take();
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

/// The event file of an area object under a recording's root folder.
inline QString eventFile(const QString &root, const QString &sessionName, const QString &area)
{
    return root + QStringLiteral("/events/") + sessionName + QLatin1Char('_') + area + QStringLiteral(".events");
}

} // namespace RecordedFiles
