/*
 * Ties one participant's media model to a panel with a view state, a list of publish options and a
 * video holder. Status events from the model set the view state and start or stop the holder. User
 * choices go the other way, as dispatched events that ask for publishing or stopping. Whether the
 * panel is the user's own is cached and refreshed before status changes and stop requests rely on
 * it. Apart from that, the panel keeps itself at its parent's size.
 */
#include "media/view/UserMediaPanel.h"

#include "core/eventmanager/BaseModuleEvent.h"
#include "core/model/GlobalModel.h"
#include "core/vo/ClassMode.h"
#include "media/assets/IMediaAssets.h"
#include "media/events/MediaEvent.h"
#include "media/events/PublishStreamEvent.h"
#include "media/events/StopStreamEvent.h"
#include "media/lang/IMediaLanguage.h"
#include "media/model/MediaModel.h"
#include "media/model/UserMediaModel.h"
#include "media/view/VideoHolder.h"
#include "media/vo/PublishPermission.h"
#include "media/vo/PublishStatus.h"

#include <QQmlProperty>

namespace {
QVariantMap option(const QString &data, const QString &caption, const QUrl &icon)
{
    return {{QStringLiteral("data"), data}, {QStringLiteral("caption"), caption}, {QStringLiteral("icon"), icon}};
}
} // namespace

QVariantList UserMediaPanel::buildOptions(bool isOwner, const QString &permission, const IMediaLanguage *lang,
                                          const IMediaAssets *assets)
{
    QVariantList options;
    // Without a language there are no captions and so no rows, while missing assets only leave the
    // icons empty.
    if (!isOwner || !lang)
        return options;
    const QUrl mic = assets ? assets->MIC_ICON() : QUrl();
    const QUrl cam = assets ? assets->CAM_ICON() : QUrl();
    if (permission == PublishPermission::AUDIO_ONLY) {
        options << option(PublishStatus::PUBLISH_AUDIO, lang->PUBLISH_AUDIO(), mic);
    } else if (permission == PublishPermission::VIDEO_AUDIO) {
        // The order of the rows matters, because choose() finds the option by its index. A
        // permission other than these two gives an empty list.
        options << option(PublishStatus::PUBLISH_AUDIO, lang->PUBLISH_AUDIO(), mic);
        options << option(PublishStatus::PUBLISH_VIDEO, lang->PUBLISH_VIDEO(), cam);
    }
    return options;
}

QString UserMediaPanel::stateFor(const QString &status, bool ownPanel)
{
    if (status == PublishStatus::STOP)
        return STOP_STATE;
    if (status == PublishStatus::PUBLISH_AUDIO)
        return ownPanel ? PUBLISH_AUDIO_STATE : RECEIVE_AUDIO_STATE;
    if (status == PublishStatus::PUBLISH_VIDEO)
        return ownPanel ? PUBLISH_VIDEO_STATE : RECEIVE_VIDEO_STATE;
    // An empty result stands for an unknown status, on which followStatus leaves the view and the
    // holder alone.
    return {};
}

UserMediaPanel::UserMediaPanel(QQuickItem *parent) : BaseModuleViewer(parent)
{
    setState(STOP_STATE);
}

UserMediaPanel::~UserMediaPanel()
{
    // The listeners capture this, so they must not outlive the panel.
    if (m_model)
        m_model->removeEventListeners(this);
}

bool UserMediaPanel::mobile() const
{
    return GlobalModel::isMobile();
}

void UserMediaPanel::setModel(UserMediaModel *model)
{
    if (m_model == model)
        return;
    if (m_model)
        m_model->removeEventListeners(this);
    m_model = model;
    // The model and the holder may be set in either order: each setter passes the model and the
    // class mode on when the other one is there.
    if (m_videoHolder) {
        m_videoHolder->setModel(model);
        m_videoHolder->setMode(GlobalModel::getInstance()->classMode());
    }
    if (model) {
        // The options are built and follow the grants only if the class is live when the model is
        // set.
        if (GlobalModel::getInstance()->classMode() == ClassMode::LIVE) {
            model->addEventListener(
                BaseModuleEvent::GRANTS_CHANGED, [this](Event &) { buildPublishOptions(); }, this);
            buildPublishOptions();
        }
        model->addEventListener(
            MediaEvent::PUBLISH_STATUS_CHANGED, [this](Event &) { followStatus(); }, this);
    }
    // Needed in the other class modes, where buildPublishOptions has not run; after that call it
    // finds nothing to change.
    updateOwnPanel();
    Q_EMIT modelChanged();
}

void UserMediaPanel::setVideoHolder(VideoHolder *holder)
{
    if (m_videoHolder == holder)
        return;
    m_videoHolder = holder;
    if (holder) {
        holder->setModel(m_model);
        holder->setMode(GlobalModel::getInstance()->classMode());
    }
    Q_EMIT videoHolderChanged();
}

void UserMediaPanel::buildPublishOptions()
{
    // A change of grants can also change whether this panel is the user's own.
    updateOwnPanel();
    const MediaModel *media = MediaModel::getInstance();
    // If two rows shrink to one while index 1 is selected, the selection goes back to -1 below.
    // That uses setSelectedIndex, which does not publish, rather than choose().
    m_publishOptions =
        m_model ? buildOptions(m_model->isOwner(), m_model->publishPermission(), media->mLang(), media->mAssets())
                : QVariantList();
    // A selection stands for a row of the list it was made in.
    if (m_selectedIndex >= m_publishOptions.size())
        setSelectedIndex(-1);
    Q_EMIT publishOptionsChanged();
}

void UserMediaPanel::followStatus()
{
    if (!m_model)
        return;
    // Must precede stateFor, which picks between the publishing and receiving states by this flag.
    updateOwnPanel();
    const QString status = m_model->publishStatus();
    const QString next = stateFor(status, m_ownPanel);
    if (next.isEmpty())
        return;
    if (status == PublishStatus::STOP) {
        if (m_videoHolder)
            m_videoHolder->stop();
        setState(next);
        // Choosing any option afterwards is a change, so it publishes.
        setSelectedIndex(-1);
        return;
    }
    setState(next);
    if (m_videoHolder)
        m_videoHolder->play();
}

void UserMediaPanel::updateOwnPanel()
{
    // Without a model the panel is not the user's own.
    const bool own = m_model && m_model->hasPermission();
    if (own == m_ownPanel)
        return;
    m_ownPanel = own;
    Q_EMIT ownPanelChanged();
}

void UserMediaPanel::setSelectedIndex(int index)
{
    if (m_selectedIndex == index)
        return;
    m_selectedIndex = index;
    Q_EMIT selectedIndexChanged();
}

void UserMediaPanel::choose(int index)
{
    // An index of -1 is allowed and clears the selection. Choosing the selected row again does
    // nothing, so it sends no second request.
    if (index < -1 || index >= m_publishOptions.size() || index == m_selectedIndex)
        return;
    setSelectedIndex(index);
    if (index < 0)
        return;
    // The row's data entry is the publish status that the event asks for.
    PublishStreamEvent event(m_publishOptions.at(index).toMap().value(QStringLiteral("data")).toString());
    event.dispatch();
}

void UserMediaPanel::stopPublishing()
{
    // The stop acts on the current user's own stream: another participant's panel has no say in it.
    updateOwnPanel();
    if (!m_ownPanel)
        return;
    // The holder stops at once, without waiting for the model to report the new status.
    if (m_videoHolder)
        m_videoHolder->stop();
    StopStreamEvent event;
    event.dispatch();
}

void UserMediaPanel::itemChange(ItemChange change, const ItemChangeData &data)
{
    BaseModuleViewer::itemChange(change, data);
    if (change == ItemParentHasChanged)
        fillContainer();
}

void UserMediaPanel::fillContainer()
{
    // Otherwise resizing the previous container would go on changing this panel's size.
    QObject::disconnect(m_widthLink);
    QObject::disconnect(m_heightLink);
    // Anchors set by the container held before would tie the panel to an item it left.
    QQmlProperty(this, QStringLiteral("anchors.fill")).reset();
    // A panel taken out of its parent keeps its last size until it gets a new one.
    QQuickItem *container = parentItem();
    if (!container)
        return;
    setPosition(QPointF(0, 0));
    setSize(container->size());
    // The captured pointer stays valid while the link exists, since Qt drops the connection when
    // the container, its sender, is destroyed.
    m_widthLink = QObject::connect(container, &QQuickItem::widthChanged, this,
                                   [this, container] { setWidth(container->width()); });
    m_heightLink = QObject::connect(container, &QQuickItem::heightChanged, this,
                                    [this, container] { setHeight(container->height()); });
}
