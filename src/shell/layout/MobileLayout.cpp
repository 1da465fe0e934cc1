#include "shell/layout/MobileLayout.h"

#include "attendeelist/model/AttendanceModel.h"
#include "chat/model/ChatModel.h"
#include "core/eventmanager/BaseModuleViewer.h"
#include "core/lang/IGlobalLanguage.h"
#include "core/model/GlobalModel.h"
#include "core/view/ViewFactory.h"
#include "media/model/MediaModel.h"
#include "note/model/NoteModel.h"
#include "presenter/deskshare/model/DeskshareModel.h"
#include "presenter/model/PresenterModel.h"
#include "shell/ShellLogging.h"
#include "shell/layout/MobileLayoutGeometry.h"
#include "shell/layout/MobilePageModel.h"
#include "shell/layout/ViewSlot.h"

#include <QQuickWindow>

QString MobileLayout::name() const
{
    return MOBILE_LAYOUT;
}

MobilePageModel *MobileLayout::pages() const
{
    return onScreen() ? m_pages.data() : nullptr;
}

QQuickItem *MobileLayout::part(const QString &partName) const
{
    return onScreen() ? tree()->findChild<QQuickItem *>(partName) : nullptr;
}

QSizeF MobileLayout::applicationSize() const
{
    BaseModuleViewer *root = rootView();
    if (!root)
        return {};
    if (QQuickWindow *window = root->window())
        return window->size();
    return root->size();
}

QQuickItem *MobileLayout::organize()
{
    // Fetched again at every arrangement; the desk-share area starts on first use.
    MediaModel::getInstance();
    QQuickItem *noteView = NoteModel::getInstance()->view();
    QQuickItem *attendanceView = AttendanceModel::getInstance()->view();
    DeskshareModel::getInstance();

    emptyRootView();
    m_pages = nullptr;
    QQuickItem *tree = buildTree(QStringLiteral("MobileBoxes.qml"));
    if (!tree)
        return rootView();
    const bool live = isLive();
    const IGlobalLanguage *texts = GlobalModel::getInstance()->mLang();
    tree->setProperty("rightToLeft", texts && texts->DIRECTION() == QLatin1String("rtl"));
    tree->setProperty("playback", !live);
    tree->setProperty("presenterWidth", MobileLayoutGeometry::arrangedPresenterWidth(applicationSize()));

    place("presenterSlot", PresenterModel::getInstance()->view());
    placePlaybackBar();

    // The two pages this layout makes itself go with the tree they stand in.
    QQuickItem *tools = ViewFactory::create(QUrl(TOOLS_PAGE_URL));
    QQuickItem *publishers = ViewFactory::create(QUrl(PUBLISHERS_PAGE_URL));
    for (QQuickItem *own : {tools, publishers}) {
        if (own)
            own->setParent(tree);
        else
            qCWarning(lcLayout) << "a page of the phone layout could not be made";
    }
    // In playback the strip stands on stage from the start, out of sight, so the publishers'
    // media plays before its page is first shown; the page's holder takes it from there.
    if (!live && publishers)
        place("hiddenPublishersSlot", publishers);

    m_pages =
        new MobilePageModel({tools, attendanceView, ChatModel::getInstance()->view(), publishers, noteView}, tree);
    if (QQuickItem *list = tree->findChild<QQuickItem *>(QStringLiteral("pagedList")))
        list->setProperty("model", QVariant::fromValue<QObject *>(m_pages));

    // The phone's bar has its size and place, but no container shows it.
    if (QQuickItem *bar = GlobalModel::getInstance()->infoPanel()) {
        bar->setPosition(QPointF(0, 0));
        bar->setSize(QSizeF(applicationSize().width(), 50));
    }

    // The handlers go with this tree: a later arrangement ends them.
    BaseModuleViewer *root = rootView();
    m_rootSize = root->size();
    QObject::connect(root, &QQuickItem::widthChanged, tree, [] {
        if (MobileLayout *layout = existingInstance())
            layout->rootResized();
    });
    QObject::connect(root, &QQuickItem::heightChanged, tree, [] {
        if (MobileLayout *layout = existingInstance())
            layout->rootResized();
    });

    validateNow();
    return root;
}

void MobileLayout::rootResized()
{
    BaseModuleViewer *root = rootView();
    if (!root || !onScreen())
        return;
    const QSizeF before = m_rootSize;
    m_rootSize = root->size();
    // A root view that had no size yet is being laid out for the first time, not resized.
    if (before.isEmpty())
        return;
    const std::optional<MobileLayoutGeometry::Widths> widths = MobileLayoutGeometry::resized(before, applicationSize());
    if (!widths)
        return;
    tree()->setProperty("presenterWidth", widths->presenter);
    tree()->setProperty("pagerWidth", widths->pager);
    tree()->setProperty("pageWidth", widths->page);
}
