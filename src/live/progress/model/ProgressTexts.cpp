#include "live/progress/model/ProgressTexts.h"

#include "core/lang/IGlobalLanguage.h"
#include "core/model/GlobalModel.h"

#include <QQmlEngine>

ProgressTexts *ProgressTexts::create(QQmlEngine *, QJSEngine *)
{
    ProgressTexts *instance = getInstance();
    QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
    return instance;
}

QString ProgressTexts::PLEASE_WAIT() const
{
    return GlobalModel::getInstance()->mLang()->PLEASE_WAIT();
}

bool ProgressTexts::rightToLeft() const
{
    return GlobalModel::getInstance()->mLang()->DIRECTION() == QLatin1String("rtl");
}
