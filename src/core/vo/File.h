#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtNumeric>
#include <QtQml/qqmlregistration.h>

/// One entry of the content repository as the file service lists it.
class File : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("content records come from the file service")
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(double size READ size WRITE setSize NOTIFY sizeChanged)
    Q_PROPERTY(bool isDirectory READ isDirectory WRITE setIsDirectory NOTIFY isDirectoryChanged)
    Q_PROPERTY(QDateTime modifiedDate READ modifiedDate WRITE setModifiedDate NOTIFY modifiedDateChanged)
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged STORED false)
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged STORED false)
    Q_PROPERTY(bool isAvailableOnline READ isAvailableOnline WRITE setIsAvailableOnline NOTIFY isAvailableOnlineChanged)
    Q_PROPERTY(QString extension READ extension NOTIFY extensionChanged STORED false)

public:
    explicit File(QObject *parent = nullptr);

    QString name() const { return m_name; }
    double size() const { return m_size; }
    bool isDirectory() const { return m_isDirectory; }
    QDateTime modifiedDate() const { return m_modifiedDate; }
    QString path() const { return m_path; }
    QString url() const { return m_url; }
    bool isAvailableOnline() const { return m_isAvailableOnline; }
    QString extension() const;

    void setName(const QString &name);
    void setSize(double size);
    void setIsDirectory(bool isDirectory);
    void setModifiedDate(const QDateTime &modifiedDate);
    void setPath(const QString &path);
    void setUrl(const QString &url);
    void setIsAvailableOnline(bool isAvailableOnline);

Q_SIGNALS:
    void nameChanged();
    void sizeChanged();
    void isDirectoryChanged();
    void modifiedDateChanged();
    void pathChanged();
    void urlChanged();
    void isAvailableOnlineChanged();
    void extensionChanged();

private:
    QString m_name;
    double m_size = qQNaN();
    bool m_isDirectory = false;
    QDateTime m_modifiedDate;
    QString m_path;
    QString m_url;
    bool m_isAvailableOnline = false;
};
