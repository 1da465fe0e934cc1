#pragma once

#include "core/lang/EnglishLanguage.h"
#include "shell/lang/IDesktopLanguage.h"

/// The start-screen texts in English.
class EnglishDesktop : public EnglishLanguage<IDesktopLanguage>
{
    Q_OBJECT
    Q_PROPERTY(QString CONNECTION_ERROR READ CONNECTION_ERROR CONSTANT)

public:
    using EnglishLanguage::EnglishLanguage;

    QString EXAMPLE() const override;
    QString LIVE_CLASS() const override;
    QString LOGIN() const override;
    QString OFFLINE_PACKAGE() const override;
    QString OPEN_FROM_MY_COMPUTER() const override;
    QString PASSWORD() const override;
    QString SERVER_URL() const override;
    QString USER_NAME() const override;
    QString REMEMBER_DATA() const override;
    QString VERSION() const override;
    QString CLOSE_ALERT() const override;
    QString FULL_EXIT() const override;
    QString RUN_IN_BACKGROUND() const override;
    QString CONNECTION_ERROR() const { return QStringLiteral("Connection Error"); }
};
