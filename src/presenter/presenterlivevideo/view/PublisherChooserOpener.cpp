#include "presenter/presenterlivevideo/view/PublisherChooserOpener.h"

#include "core/lang/IGlobalLanguage.h"
#include "core/model/GlobalModel.h"
#include "core/view/QuickWindows.h"
#include "presenter/PresenterLogging.h"
#include "presenter/model/ShareChoosers.h"
#include "presenter/presenterlivevideo/model/LiveVideoMedia.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>

static const QUrl kChooserUrl(
    QStringLiteral("qrc:/qt/qml/Ozo/Presenter/presenterlivevideo/view/PresenterLiveVideoPublisherChooser.qml"));

namespace {
/// Hands the dialog's answer to the share panel's waiting call.
class ChooserRelay : public QObject
{
    Q_OBJECT
public:
    ChooserRelay(ShareChoosers::Answer answer, QObject *parent) : QObject(parent), m_answer(std::move(answer)) {}

public Q_SLOTS:
    void chosen(const QString &username)
    {
        if (m_answer)
            std::exchange(m_answer, {})(username);
    }

private:
    ShareChoosers::Answer m_answer;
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
    QQmlComponent component(engine, kChooserUrl);
    IGlobalLanguage *texts = GlobalModel::getInstance()->mLang();
    QVariantMap initial{{QStringLiteral("parent"), QVariant::fromValue(parent)},
                        {QStringLiteral("rows"), LiveVideoMedia::participants()}};
    if (texts) {
        initial.insert(QStringLiteral("chooseText"), texts->OK());
        initial.insert(QStringLiteral("cancelText"), texts->CANCEL());
    }
    QQmlContext *context = qmlContext(parent) ? qmlContext(parent) : engine->rootContext();
    QObject *dialog = component.createWithInitialProperties(initial, context);
    if (!dialog) {
        qCWarning(lcPresenter).noquote() << "publisher chooser failed:" << component.errorString();
        return;
    }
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
