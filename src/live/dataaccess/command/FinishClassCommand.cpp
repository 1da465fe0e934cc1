#include "live/dataaccess/command/FinishClassCommand.h"

#include "core/alert/Alert.h"
#include "core/lang/IGlobalLanguage.h"
#include "core/model/GlobalModel.h"
#include "core/platform/IHostPage.h"
#include "core/vo/ClassSession.h"
#include "live/LiveLogging.h"
#include "live/connection/model/ConnectionModel.h"
#include "live/connection/model/MediaConnectionDelegate.h"
#include "live/connection/net/INetConnection.h"

void FinishClassCommand::execute(Event &)
{
    GlobalModel *global = GlobalModel::getInstance();
    INetConnection *connection = ConnectionModel::getInstance()->delegate()->connection();
    if (!connection || !global->session())
        return;
    // Only a host ends the class; the media server checks the same.
    if (!global->hasPermission()) {
        qCWarning(lcDataAccess) << "finishing the class refused: the current user is not a host";
        return;
    }
    connection->call(
        QStringLiteral("finishClass"), {global->session()->getName()},
        [](const QVariant &) {
            ConnectionModel *model = ConnectionModel::getInstance();
            if (INetConnection *c = model->delegate()->connection())
                c->close();
            model->setNetConnected(false);
            IHostPage::closeHostWindow();
        },
        [](const QVariant &) {
            GlobalModel *global = GlobalModel::getInstance();
            IGlobalLanguage *lang = global->mLang();
            Alert::show(lang ? lang->FAILED_TO_FINISH_CLASS() : QString(), lang ? lang->ERROR() : QString(), Alert::OK);
        });
}
