/*
 * Keeps the presenter area's tabs in slots by index and derives from them the visible tabs, the
 * current tab's row and the view state. A tab registers itself on construction; closing it sets a
 * flag and leaves it in its slot. The view's actions do not change the tabs here but dispatch
 * command events, while the setters store a value first and then tell QML by signal and listeners
 * by event. A "panel_changed" event, from the model or from a tab, makes the view state be worked
 * out again.
 */
#include "presenter/model/PresenterModel.h"

#include "core/assets/IAssetsFactory.h"
#include "core/eventmanager/BaseModuleViewer.h"
#include "core/model/GlobalModel.h"
#include "core/view/ViewFactory.h"
#include "live/connection/model/GrantTargets.h"
#include "presenter/PresenterLogging.h"
#include "presenter/assets/IPresenterAssets.h"
#include "presenter/event/ChangePanelBackgroundEvent.h"
#include "presenter/event/ClosePanelEvent.h"
#include "presenter/event/PanelChangedEvent.h"
#include "presenter/eventmanager/PresenterEventLoader.h"
#include "presenter/eventmanager/PresenterSharedPropertyManager.h"
#include "presenter/events/PresenterModuleEvent.h"
#include "presenter/lang/IPresenterLanguage.h"
#include "presenter/model/PresenterModule.h"
#include "presenter/model/ShareChoosers.h"
#include "presenter/presenterlivevideo/model/PresenterLiveVideoModel.h"

#include <QPointer>

#include <QQmlEngine>

PresenterModel::PresenterModel() : BaseModule(GlobalModel::getInstance())
{
    adopt(this);
    setName(NAME);
    // The language is chosen once, here; the model owns the object and setLang gets a plain
    // pointer to it.
    m_lang = ILanguage::create<IPresenterLanguage, EnglishPresenter, PersianPresenter>(GlobalModel::language());
    // Without a factory m_assets stays null. The model does not own the assets.
    if (IAssetsFactory *factory = GlobalModel::assetsFactory())
        m_assets = factory->presenterAssets();
    setLang(m_lang.get());
    setAssets(m_assets);
    setTitle(m_lang->PRESENTER_PANEL());
    m_loader = std::make_unique<PresenterEventLoader>(this);
    // Made with the model, so grants written before the area's view exists wait in its queue.
    m_writer = std::make_unique<PresenterSharedPropertyManager>(this, NAME, true, m_loader.get());
    setSharedPropertyManager(m_writer.get());
    // Grants go through the model, which writes them only for hosts and sound user names.
    GrantTargets::addFlagWriter(name(),
                                [](const QString &u, bool a) { PresenterModel::getInstance()->writeGrant(u, a); });
    QObject::connect(GlobalModel::getInstance(), &GlobalModel::contentFullScreenChanged, this,
                     &PresenterModel::contentFullScreenChanged);
    // The row depends on both the visible tabs and the current index, so a change of either
    // announces it, even if the number comes out the same.
    QObject::connect(this, &PresenterModel::visibleTabsChanged, this, &PresenterModel::currentVisibleRowChanged);
    QObject::connect(this, &PresenterModel::currentTabIndexChanged, this, &PresenterModel::currentVisibleRowChanged);
    // The view comes with the model; its creation starts the area. Phones show the current tab's
    // content alone; their tab list and tools sit on the phone's tools page.
    const QUrl viewUrl(GlobalModel::isMobile() ? QStringLiteral("qrc:/qt/qml/Ozo/Presenter/view/MobilePresenter.qml")
                                               : QStringLiteral("qrc:/qt/qml/Ozo/Presenter/view/Presenter.qml"));
    // This comes last because the view may use the language, assets and writer set up above. The
    // cast gives null when the created object is no BaseModuleViewer.
    setView(qobject_cast<BaseModuleViewer *>(ViewFactory::create(viewUrl, this)));
}

PresenterModel::~PresenterModel()
{
    // The view goes first, while the model and tabs it shows still exist.
    delete view();
    // The tabs are children of the model; they go before the writer they might reach.
    const QList<PresenterModule *> tabs = findChildren<PresenterModule *>(Qt::FindDirectChildrenOnly);
    // The tabs to delete come from the child list, since replaced tabs have left their slots but
    // are still children. Both lists are emptied first so that neither holds a dangling pointer
    // during the deletion.
    m_tabsArray.clear();
    m_visibleTabs.clear();
    qDeleteAll(tabs);
    // The base class gives up its plain pointer before the writer is freed. The writer in turn
    // goes before the loader it was given.
    setSharedPropertyManager(nullptr);
    m_writer.reset();
}

PresenterModel *PresenterModel::create(QQmlEngine *, QJSEngine *)
{
    PresenterModel *model = getInstance();
    // Without this the QML engine could take the singleton as its own and delete it, although C++
    // owns it.
    QQmlEngine::setObjectOwnership(model, QQmlEngine::CppOwnership);
    return model;
}

QString PresenterModel::presenterStateFor(int currentIndex, const PresenterModule *tab)
{
    if (currentIndex < 0 || !tab)
        return BLANK_STATE;
    return tab->state();
}

bool PresenterModel::isValidKeyName(const QString &username)
{
    // The "@" is refused only at the front: "a@b" passes, while "@b", "a#b" and "a,b" do not.
    return !username.isEmpty() && !username.contains(QLatin1Char('#')) && !username.contains(QLatin1Char(',')) &&
           !username.startsWith(QLatin1Char('@'));
}

void PresenterModel::initComponents()
{
    BaseModule::initComponents();
    // The flag keeps a repeated call from adding a second listener; the connection request below
    // is made on each call.
    if (!m_listensToOwnEvents) {
        m_listensToOwnEvents = true;
        // No context object: a dispatcher's own listeners go with it.
        addEventListener(PresenterModuleEvent::PANEL_CHANGED, [this](Event &) { updatePresenterState(); });
    }
    m_writer->requestForConnection();
}

PresenterModule *PresenterModel::getPresenterModule(int index) const
{
    // With no current tab, -1 is replaced by -1 again and the range check below returns null.
    return getModuleByIndex(index == -1 ? m_currentTabIndex : index);
}

PresenterModule *PresenterModel::getModuleByIndex(int index) const
{
    return index >= 0 && index < m_tabsArray.size() ? m_tabsArray.at(index) : nullptr;
}

int PresenterModel::visibleRowOf(int index) const
{
    for (int row = 0; row < m_visibleTabs.size(); ++row) {
        // Compares the tab's own index, not its place in the list. With tabs 0, 1 and 2 and tab 1
        // closed, index 2 gives row 1 and index 1 gives -1.
        if (m_visibleTabs.at(row)->index() == index)
            return row;
    }
    return -1;
}

void PresenterModel::registerModule(int index, PresenterModule *tab)
{
    if (index < 0)
        return;
    // Slots may be filled out of order: registering index 3 in a list of one makes four slots,
    // with 1 and 2 empty.
    if (index >= m_tabsArray.size())
        m_tabsArray.resize(index + 1, nullptr);
    m_tabsArray[index] = tab;
    // The hash remembers which tabs already have a listener, so registering the same tab again
    // does not double it.
    if (tab && !m_tabListeners.contains(tab)) {
        m_tabListeners.insert(
            tab, tab->addEventListener(
                     PresenterModuleEvent::PANEL_CHANGED, [this](Event &) { updatePresenterState(); }, this));
    }
    Q_EMIT tabsChanged();
    rebuildVisibleTabs();
}

void PresenterModel::rebuildVisibleTabs()
{
    QList<PresenterModule *> visible;
    QStringList indices;
    for (int i = 0; i < m_tabsArray.size(); ++i) {
        PresenterModule *tab = m_tabsArray.at(i);
        // Closed flags are kept by index, not by tab, so a new tab in a closed slot stays hidden
        // until the flag is cleared.
        if (tab && !m_closedTabs.value(i)) {
            visible << tab;
            indices << QString::number(i);
        }
    }
    // Compares pointers in order, so a tab replaced at the same index still counts as a change.
    if (visible == m_visibleTabs)
        return;
    m_visibleTabs = visible;
    qCInfo(lcPresenter).noquote() << "visible tabs" << indices.join(QLatin1Char(','));
    Q_EMIT visibleTabsChanged();
}

void PresenterModel::changeTabState(int index, bool closed)
{
    if (index < 0)
        return;
    const bool was = m_closedTabs.value(index);
    // Stored before the signal, because the tab's closed() reads this hash. The index may have no
    // tab yet; the flag then waits for one.
    m_closedTabs.insert(index, closed);
    if (PresenterModule *tab = getModuleByIndex(index); tab && was != closed)
        Q_EMIT tab->closedChanged();
    // Both ways: a flag that goes back to false brings its tab back at once.
    rebuildVisibleTabs();
    if (closed) {
        // Raised on every closing call, even when the tab was already closed, unlike
        // closedChanged.
        PresenterModuleEvent event(PresenterModuleEvent::PANEL_CLOSED);
        dispatchEvent(event);
    }
}

bool PresenterModel::isTabClosed(int index) const
{
    return m_closedTabs.value(index);
}

void PresenterModel::setCurrentTabIndex(int index)
{
    // Also runs when the index stays the same, so choosing the current tab again disconnects it.
    if (PresenterModule *leaving = getModuleByIndex(m_currentTabIndex))
        leaving->disconnect();
    const bool changed = m_currentTabIndex != index;
    m_currentTabIndex = index;
    qCInfo(lcPresenter) << "current tab" << index;
    if (changed)
        Q_EMIT currentTabIndexChanged();
    // The index is stored by now, since the listener added in initComponents reads it to find the
    // new state. An index without a tab is accepted and leads to the blank state.
    PresenterModuleEvent event(PresenterModuleEvent::PANEL_CHANGED);
    dispatchEvent(event);
}

void PresenterModel::updatePresenterState()
{
    setPresenterState(presenterStateFor(m_currentTabIndex, getModuleByIndex(m_currentTabIndex)));
}

void PresenterModel::setPresenterState(const QString &state)
{
    if (m_presenterState == state)
        return;
    m_presenterState = state;
    qCInfo(lcPresenter).noquote() << "presenter state" << state;
    Q_EMIT presenterStateChanged();
}

void PresenterModel::setSync(bool sync)
{
    if (m_sync != sync) {
        m_sync = sync;
        Q_EMIT syncChanged();
    }
    // Connecting and disconnecting follow each call, even if the value did not change. Switching
    // off also disconnects the current tab; switching on connects the area alone.
    if (sync) {
        connect();
        return;
    }
    disconnect();
    if (PresenterModule *current = getModuleByIndex(m_currentTabIndex))
        current->disconnect();
}

void PresenterModel::setContentFiles(const QVariantList &files)
{
    m_contentFiles = files;
    Q_EMIT contentFilesChanged();
}

void PresenterModel::writeGrant(const QString &username, bool allowed)
{
    if (!GlobalModel::getInstance()->hasPermission()) {
        qCDebug(lcPresenter) << "a grant is written by hosts only";
        return;
    }
    if (!isValidKeyName(username)) {
        qCDebug(lcPresenter) << "refused a grant for a user name that is no key parameter";
        return;
    }
    m_writer->changeGrant(username, allowed);
}

void PresenterModel::choosePanel(int index)
{
    PanelChangedEvent(index).dispatch();
}

void PresenterModel::closePanel(int index)
{
    ClosePanelEvent(index).dispatch();
}

void PresenterModel::addPanel()
{
    // Empty and closed slots count too, so the new tab goes one past the last slot: with slots 0
    // to 2 the index is 3, even if tab 1 is closed.
    PanelChangedEvent(tabsLength()).dispatch();
}

void PresenterModel::setCurrentTool(int tool)
{
    // The whiteboard tab lives above this library; it takes its tool by name.
    if (PresenterModule *tab = getModuleByIndex(m_currentTabIndex))
        QMetaObject::invokeMethod(tab, "setTool", Q_ARG(int, tool));
}

bool PresenterModel::contentFullScreen() const
{
    return GlobalModel::getInstance()->contentFullScreen();
}

void PresenterModel::setContentFullScreen(bool on)
{
    GlobalModel::getInstance()->setContentFullScreen(on);
}

bool PresenterModel::isOpenPlaceholder(int index) const
{
    const PresenterModule *tab = getModuleByIndex(index);
    return tab && tab->isPlaceholder() && !isTabClosed(index) && !tab->toClose();
}

void PresenterModel::share(const QString &kind)
{
    if (!hasPermission())
        return;
    // Taken once, so that the callback still knows its tab if the user moves to another while the
    // chooser is open.
    const int index = m_currentTabIndex;
    if (kind == QLatin1String("blank")) {
        ChangePanelBackgroundEvent(index, kind).dispatch();
        return;
    }
    // The choice belongs to the placeholder the chooser was opened for, not to whatever tab is
    // current when it comes back.
    QPointer<PresenterModel> self(this);
    auto fill = [self, index, kind](const QString &choice) {
        // The model may be gone when the choice comes, in which case the QPointer is null; an
        // empty choice changes nothing.
        if (!self || choice.isEmpty())
            return;
        if (!self->isOpenPlaceholder(index)) {
            qCInfo(lcPresenter) << "tab" << index << "is no open placeholder any more; the choice is dropped";
            return;
        }
        ChangePanelBackgroundEvent(index, kind, choice, true).dispatch();
    };
    bool opened = false;
    if (kind == QLatin1String("simple"))
        opened = ShareChoosers::chooseFile(index, ShareChoosers::contentExtensions(),
                                           ShareChoosers::contentExtensionsCaption(), fill);
    else if (kind == PresenterLiveVideoModel::LIVE_VIDEO)
        opened = ShareChoosers::chooseOwner(fill);
    // Reached with false for a kind that has no branch above as well as for a chooser that reports
    // it did not open.
    if (!opened)
        qCWarning(lcPresenter).noquote() << "no chooser for" << kind << "in this program";
}

void PresenterModel::stageDisplayChanged(bool fullScreen)
{
    if (!fullScreen)
        GlobalModel::getInstance()->setContentFullScreen(false);
}

void PresenterModel::reset()
{
    m_tabsArray.clear();
    m_visibleTabs.clear();
    m_closedTabs.clear();
    m_currentTabIndex = -1;
    m_presenterState = BLANK_STATE;
    // The signals wait until all the fields are cleared, so a slot reading several of them never
    // sees old and new values mixed. The tab objects are not deleted and remain children of the
    // model.
    Q_EMIT tabsChanged();
    Q_EMIT visibleTabsChanged();
    Q_EMIT currentTabIndexChanged();
    Q_EMIT presenterStateChanged();
}
