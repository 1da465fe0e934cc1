#pragma once

#include "core/lang/PersianLanguage.h"
#include "shell/lang/IDesktopLanguage.h"

/// The start-screen texts in Persian, the ones shown.
class PersianDesktop : public PersianLanguage<IDesktopLanguage>
{
    Q_OBJECT

public:
    using PersianLanguage::PersianLanguage;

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
};
