#pragma once

#include "core/assets/IAssets.h"

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

/// The attendance area's pictures: one per status of the status table and the settings buttons' image.
class IAttendanceAssets : public QObject, public IAssets
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QUrl AGREE_ICON READ AGREE_ICON CONSTANT)
    Q_PROPERTY(QUrl DISAGREE_ICON READ DISAGREE_ICON CONSTANT)
    Q_PROPERTY(QUrl RAISE_HAND_ICON READ RAISE_HAND_ICON CONSTANT)
    Q_PROPERTY(QUrl BAD_VOICE_ICON READ BAD_VOICE_ICON CONSTANT)
    Q_PROPERTY(QUrl HAPPY_ICON READ HAPPY_ICON CONSTANT)
    Q_PROPERTY(QUrl SAD_ICON READ SAD_ICON CONSTANT)
    Q_PROPERTY(QUrl APPLAUSE_ICON READ APPLAUSE_ICON CONSTANT)
    Q_PROPERTY(QUrl INVISIBLE_ICON READ INVISIBLE_ICON CONSTANT)
    Q_PROPERTY(QUrl EMPTY_ICON READ EMPTY_ICON CONSTANT)
    Q_PROPERTY(QUrl SETTINGS_ICON READ SETTINGS_ICON CONSTANT)

public:
    virtual QUrl AGREE_ICON() const = 0;
    virtual QUrl DISAGREE_ICON() const = 0;
    virtual QUrl RAISE_HAND_ICON() const = 0;
    virtual QUrl BAD_VOICE_ICON() const = 0;
    virtual QUrl HAPPY_ICON() const = 0;
    virtual QUrl SAD_ICON() const = 0;
    virtual QUrl APPLAUSE_ICON() const = 0;
    virtual QUrl INVISIBLE_ICON() const = 0;
    virtual QUrl EMPTY_ICON() const = 0;
    virtual QUrl SETTINGS_ICON() const = 0;

protected:
    explicit IAttendanceAssets(QObject *parent = nullptr) : QObject(parent) {}
};
