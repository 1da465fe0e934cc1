#pragma once

#include <QString>
#include <QVariant>

/// The local preference file "Vizideduzavez.ade" of keys and values ("host", "camera"). Every read
/// and write loads the file first, and a write keeps the keys it does not touch.
class LocalPreferences
{
public:
    static inline const QString FILE_NAME = QStringLiteral("Vizideduzavez.ade");

    /// The file's path: the one set for tests, else QUILO_PREFERENCES_FILE, else the application's
    /// data folder.
    static QString path();
    static void setPath(const QString &path);

    static bool contains(const QString &key);
    static QVariant value(const QString &key, const QVariant &defaultValue = {});
    static void setValue(const QString &key, const QVariant &value);
};
