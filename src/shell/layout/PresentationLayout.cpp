#include "shell/layout/PresentationLayout.h"

#include "attendeelist/events/AttendanceEvent.h"
#include "attendeelist/model/AttendanceModel.h"
#include "chat/model/ChatModel.h"
#include "core/eventmanager/BaseModuleViewer.h"
#include "core/model/GlobalModel.h"
#include "core/view/ViewFactory.h"
#include "media/model/MediaModel.h"
#include "media/model/UserMediaModel.h"
#include "note/model/NoteModel.h"
#include "presenter/deskshare/model/DeskshareModel.h"
#include "presenter/model/PresenterModel.h"
#include "shell/ShellLogging.h"
#include "shell/layout/MediaFrame.h"
#include "shell/layout/ViewSlot.h"

static const QString kMediaOwnerBlockUrl = QStringLiteral("qrc:/qt/qml/Ozo/Shell/layout/MediaOwnerBlock.qml");

QString PresentationLayout::name() const
{
    return PRESENTATION_LAYOUT;
}

QQuickItem *PresentationLayout::organize()
{
    DeskshareModel::getInstance();
    MediaModel::getInstance();

    emptyRootView();
    m_mediaFrame = nullptr;
    QQuickItem *tree = buildTree(QStringLiteral("PresentationBoxes.qml"));
    if (!tree)
        return rootView();
    if (isLive())
        place("infoPanelSlot", GlobalModel::getInstance()->infoPanel());
    place("attendanceSlot", AttendanceModel::getInstance()->view());
    place("chatSlot", ChatModel::getInstance()->view());
    place("presenterSlot", PresenterModel::getInstance()->view());
    place("noteSlot", NoteModel::getInstance()->view());
    showMediaOwnerBlock();
    placePlaybackBar();

    // The handler goes with this tree: a later arrangement of any layout ends it.
    AttendanceModel::getInstance()->addEventListener(
        AttendanceEvent::ATTENDANCE_CHANGED,
        [tree](Event &) {
            if (PresentationLayout *layout = existingInstance(); layout && layout->tree() == tree && layout->onScreen())
                layout->showMediaOwnerBlock();
        },
        tree);

    setStageNormal();
    validateNow();
    return rootView();
}

QQuickItem *PresentationLayout::mediaNoteColumn() const
{
    return tree() ? tree()->findChild<QQuickItem *>(QStringLiteral("mediaNoteColumn")) : nullptr;
}

MediaFrame *PresentationLayout::mediaFrame() const
{
    return onScreen() ? m_mediaFrame.data() : nullptr;
}

void PresentationLayout::showMediaOwnerBlock()
{
    QQuickItem *column = mediaNoteColumn();
    if (!column)
        return;
    MediaModel *media = MediaModel::getInstance();
    const QString owner = media->owner();
    if (owner.isEmpty())
        return;
    if (media->getUserMediaModel(owner)->onPresenter()) {
        removeMediaFrame();
        return;
    }
    if (m_mediaFrame)
        return;

    auto *frame = qobject_cast<MediaFrame *>(ViewFactory::create(QUrl(kMediaOwnerBlockUrl)));
    if (!frame) {
        qCWarning(lcLayout) << "the media owner's block could not be made";
        return;
    }
    // Goes with the tree it stands in.
    frame->setParent(column);
    if (auto *ownerSlot = frame->findChild<ViewSlot *>(QStringLiteral("ownerContainerSlot")))
        ownerSlot->setView(media->ownerMediaContainter());
    QMetaObject::invokeMethod(column, "insertItem", Q_ARG(int, 0), Q_ARG(QQuickItem *, frame));
    m_mediaFrame = frame;
}

void PresentationLayout::removeMediaFrame()
{
    QQuickItem *column = mediaNoteColumn();
    if (!m_mediaFrame || !column)
        return;
    const int count = column->property("count").toInt();
    for (int i = 0; i < count; ++i) {
        QQuickItem *item = nullptr;
        QMetaObject::invokeMethod(column, "itemAt", Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, i));
        if (item != m_mediaFrame)
            continue;
        QMetaObject::invokeMethod(column, "takeItem", Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, i));
        break;
    }
    m_mediaFrame->setParentItem(nullptr);
    m_mediaFrame->deleteLater();
    m_mediaFrame = nullptr;
}
