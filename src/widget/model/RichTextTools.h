#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

/// What the editor's views ask of the platform and of the number formatter.
class RichTextTools : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit RichTextTools(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE QString fontSizeLabel(double size) const;
    Q_INVOKABLE bool isMobile() const;
    Q_INVOKABLE int getScreenWidth() const;
    Q_INVOKABLE int getScreenHight() const;
};
