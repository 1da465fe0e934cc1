#include "presenter/presenterlivevideo/view/PublisherChooserOpener.h"

#include "core/framework/EventDispatcher.h"
#include "core/lang/IGlobalLanguage.h"
#include "core/model/GlobalModel.h"
#include "core/view/QuickWindows.h"
#include "presenter/PresenterLogging.h"
#include "presenter/model/ShareChoosers.h"
#include "presenter/presenterlivevideo/events/PresenterLiveMediaEvent.h"
#include "presenter/presenterlivevideo/model/LiveVideoMedia.h"

#include <QQmlEngine>
#include <QQuickItem>

static const QUrl kChooserUrl(
    QStringLiteral("qrc:/qt/qml/Ozo/Presenter/presenterlivevideo/view/PresenterLiveVideoPublisherChooser.qml"));

namespace {
/// The dialog's side that raises "owner_selected"; the waiting share panel listens to it.
class ChooserRelay : public EventDispatcher
{
    Q_OBJECT
public:
    ChooserRelay(ShareChoosers::Answer answer, QObject *parent) : EventDispatcher(parent)
    {
        addEventListener(PresenterLiveMediaEvent::OWNER_SELECTED, [answer = std::move(answer)](Event &event) {
            if (const auto *chosen = event.as<PresenterLiveMediaEvent>(); chosen && answer)
                answer(chosen->newOwner);
        });
    }

public Q_SLOTS:
    void chosen(const QString &username)
    {
        PresenterLiveMediaEvent event(PresenterLiveMediaEvent::OWNER_SELECTED, username);
        dispatchEvent(event);
    }
};
} // namespace

static void openChooser(ShareChoosers::Answer answer)
{
    QQuickItem *parent = QuickWindows::topLevelItem();
    QQmlEngine *engine = parent ? QuickWindows::engineFor(parent) : nullptr;
    if (!engine) {
        qCWarning(lcPresenter) << "no window to show the publisher chooser";
        return;
    }
    IGlobalLanguage *texts = GlobalModel::getInstance()->mLang();
    QVariantMap initial{{QStringLiteral("parent"), QVariant::fromValue(parent)},
                        {QStringLiteral("rows"), LiveVideoMedia::participants()}};
    if (texts) {
        initial.insert(QStringLiteral("chooseText"), texts->OK());
        initial.insert(QStringLiteral("cancelText"), texts->CANCEL());
    }
    // One left open goes with the window it stands over.
    QObject *dialog = QuickWindows::open(engine, kChooserUrl, initial, qmlContext(parent), parent);
    if (!dialog)
        return;
    // It removes itself when it closes.
    QQmlEngine::setObjectOwnership(dialog, QQmlEngine::JavaScriptOwnership);
    // The relay goes with the dialog; a cancelled dialog answers nothing.
    auto *relay = new ChooserRelay(std::move(answer), dialog);
    QObject::connect(dialog, SIGNAL(ownerSelected(QString)), relay, SLOT(chosen(QString)));
    QMetaObject::invokeMethod(dialog, "open");
}

void PublisherChooserOpener::install()
{
    ShareChoosers::installOwnerChooser(openChooser);
}

#include "PublisherChooserOpener.moc"
