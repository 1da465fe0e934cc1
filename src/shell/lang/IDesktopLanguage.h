#pragma once

#include "core/lang/ILanguage.h"

/// The mobile start screen's text table.
class IDesktopLanguage : public ILanguage
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString EXAMPLE READ EXAMPLE CONSTANT)
    Q_PROPERTY(QString LIVE_CLASS READ LIVE_CLASS CONSTANT)
    Q_PROPERTY(QString LOGIN READ LOGIN CONSTANT)
    Q_PROPERTY(QString OFFLINE_PACKAGE READ OFFLINE_PACKAGE CONSTANT)
    Q_PROPERTY(QString OPEN_FROM_MY_COMPUTER READ OPEN_FROM_MY_COMPUTER CONSTANT)
    Q_PROPERTY(QString PASSWORD READ PASSWORD CONSTANT)
    Q_PROPERTY(QString SERVER_URL READ SERVER_URL CONSTANT)
    Q_PROPERTY(QString USER_NAME READ USER_NAME CONSTANT)
    Q_PROPERTY(QString REMEMBER_DATA READ REMEMBER_DATA CONSTANT)
    Q_PROPERTY(QString VERSION READ VERSION CONSTANT)
    Q_PROPERTY(QString CLOSE_ALERT READ CLOSE_ALERT CONSTANT)
    Q_PROPERTY(QString FULL_EXIT READ FULL_EXIT CONSTANT)
    Q_PROPERTY(QString RUN_IN_BACKGROUND READ RUN_IN_BACKGROUND CONSTANT)

public:
    using ILanguage::ILanguage;
    virtual QString EXAMPLE() const = 0;
    virtual QString LIVE_CLASS() const = 0;
    virtual QString LOGIN() const = 0;
    virtual QString OFFLINE_PACKAGE() const = 0;
    virtual QString OPEN_FROM_MY_COMPUTER() const = 0;
    virtual QString PASSWORD() const = 0;
    virtual QString SERVER_URL() const = 0;
    virtual QString USER_NAME() const = 0;
    virtual QString REMEMBER_DATA() const = 0;
    virtual QString VERSION() const = 0;
    virtual QString CLOSE_ALERT() const = 0;
    virtual QString FULL_EXIT() const = 0;
    virtual QString RUN_IN_BACKGROUND() const = 0;
};
