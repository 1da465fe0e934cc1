#pragma once

#include "core/util/AreaSingleton.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

/// The session-wide texts the progress panel shows before a report, for QML.
class ProgressTexts : public QObject, public AreaSingleton<ProgressTexts>
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString PLEASE_WAIT READ PLEASE_WAIT CONSTANT)
    Q_PROPERTY(bool rightToLeft READ rightToLeft CONSTANT)

    friend class AreaSingleton<ProgressTexts>;

public:
    static ProgressTexts *create(QQmlEngine *, QJSEngine *);
    QString PLEASE_WAIT() const;
    bool rightToLeft() const;

private:
    ProgressTexts() { adopt(this); }
    ~ProgressTexts() override = default;
};
