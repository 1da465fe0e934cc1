#include "live/dataaccess/command/ShowCourseListCommand.h"

#include "core/alert/Alert.h"
#include "core/lang/IGlobalLanguage.h"
#include "core/model/GlobalModel.h"
#include "live/connection/model/ConnectionModel.h"
#include "live/connection/model/ConnectionStatus.h"
#include "live/dataaccess/hooks/DataAccessSetup.h"
#include "live/dataaccess/hooks/RunningSessionsPresenter.h"

void ShowCourseListCommand::execute(Event &)
{
    DataAccessSetup::getInProgressClasses(
        GlobalModel::initParams().value(QStringLiteral("username")).toString(),
        [](const QVariant &result) {
            const QVariantList rows = result.toList();
            if (rows.isEmpty()) {
                GlobalModel *global = GlobalModel::getInstance();
                Alert::show(global->mLang() ? global->mLang()->NO_RUNNING_SESSION() : QString(), QString(), Alert::OK);
                return;
            }
            RunningSessionsPresenter::show(rows, GlobalModel::isMobile());
        },
        [](const QVariant &) {
            // A failed list leaves nothing to choose from; say so instead of waiting at 3 for ever.
            ConnectionModel::getInstance()->setConnectionStatus(ConnectionStatus::GET_SESSION_INFO_FAILED);
        });
    ConnectionModel::getInstance()->setConnectionStatus(ConnectionStatus::GET_SESSION_INFO);
}
