#pragma once

#include "core/eventmanager/BaseModule.h"
#include "core/util/AreaSingleton.h"

#include <QHash>
#include <QList>
#include <QQmlListProperty>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>

class IPresenterAssets;
class IPresenterLanguage;
class PresenterEventLoader;
class PresenterModule;
class PresenterSharedPropertyManager;
class QJSEngine;
class QQmlEngine;

/// The presenter area: the tabs shared by index, the current tab, the closed flags, the file
/// readiness of each tab and whether this participant follows the presenter.
class PresenterModel : public BaseModule, public AreaSingleton<PresenterModel>
{
    friend class AreaSingleton<PresenterModel>;
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_MOC_INCLUDE("presenter/lang/IPresenterLanguage.h")
    Q_MOC_INCLUDE("presenter/assets/IPresenterAssets.h")
    Q_MOC_INCLUDE("presenter/model/PresenterModule.h")
    Q_PROPERTY(QList<PresenterModule *> tabs READ tabs NOTIFY tabsChanged)
    Q_PROPERTY(int tabsLength READ tabsLength NOTIFY tabsChanged)
    Q_PROPERTY(QQmlListProperty<PresenterModule> visibleTabs READ qmlVisibleTabs NOTIFY visibleTabsChanged)
    Q_PROPERTY(int currentTabIndex READ currentTabIndex NOTIFY currentTabIndexChanged)
    /// The current tab's row among the visible tabs, -1 when it is none of them.
    Q_PROPERTY(int currentVisibleRow READ currentVisibleRow NOTIFY currentVisibleRowChanged)
    Q_PROPERTY(QString presenterState READ presenterState NOTIFY presenterStateChanged)
    Q_PROPERTY(bool sync READ sync WRITE setSync NOTIFY syncChanged)
    Q_PROPERTY(QVariantList contentFiles READ contentFiles WRITE setContentFiles NOTIFY contentFilesChanged)
    Q_PROPERTY(bool contentFullScreen READ contentFullScreen WRITE setContentFullScreen NOTIFY contentFullScreenChanged)
    Q_PROPERTY(IPresenterLanguage *mLang READ mLang CONSTANT)
    Q_PROPERTY(IPresenterAssets *mAssets READ mAssets CONSTANT)

public:
    using AreaSingleton::getInstance;
    using AreaSingleton::releaseInstance;

    static inline const QString NAME = QStringLiteral("presenter");
    static inline const QString BLANK_STATE = QStringLiteral("blank_state");

    /// The QML singleton is the area's one instance, owned by C++.
    static PresenterModel *create(QQmlEngine *, QJSEngine *);

    /// The view state for a current index and the tab found there: "blank_state" without a tab.
    static QString presenterStateFor(int currentIndex, const PresenterModule *tab);
    /// Whether a user name may become a key parameter: not empty, no "#" or ",", no leading "@".
    static bool isValidKeyName(const QString &username);

    QList<PresenterModule *> tabs() const { return m_tabsArray; }
    int tabsLength() const { return int(m_tabsArray.size()); }
    QList<PresenterModule *> visibleTabs() const { return m_visibleTabs; }
    QQmlListProperty<PresenterModule> qmlVisibleTabs() { return {this, &m_visibleTabs}; }
    int currentTabIndex() const { return m_currentTabIndex; }
    /// Disconnects the tab it leaves, stores the index and raises "panel_changed", also when the
    /// index is unchanged.
    void setCurrentTabIndex(int index);
    QString presenterState() const { return m_presenterState; }
    bool sync() const { return m_sync; }
    void setSync(bool sync);
    QVariantList contentFiles() const { return m_contentFiles; }
    void setContentFiles(const QVariantList &files);

    /// The tab at index, or the current tab for -1; none for an empty slot or no current tab.
    Q_INVOKABLE PresenterModule *getPresenterModule(int index = -1) const;
    PresenterModule *getModuleByIndex(int index) const;
    /// The row of a tab index among the visible tabs, or -1 when it is not one of them.
    Q_INVOKABLE int visibleRowOf(int index) const;
    int currentVisibleRow() const { return visibleRowOf(m_currentTabIndex); }
    /// Puts a tab (or none) into its slot and rebuilds the visible tabs.
    void registerModule(int index, PresenterModule *tab);
    /// Stores the closed flag of an index; closing raises "panel_closed".
    void changeTabState(int index, bool closed);
    bool isTabClosed(int index) const;
    void updatePresenterState();

    /// The last "file_ready" value of a tab index; hasFileReady tells whether one came.
    bool hasFileReady(int index) const { return m_fileReady.contains(index); }
    int fileReady(int index) const { return m_fileReady.value(index, 0); }
    void setFileReady(int index, int pages) { m_fileReady.insert(index, pages); }

    /// Writes a participant's presenter grant: only a host does, and only for a name that makes a
    /// sound key parameter.
    void writeGrant(const QString &username, bool allowed);
    /// The view's actions, each one command event of the area.
    Q_INVOKABLE void choosePanel(int index);
    Q_INVOKABLE void closePanel(int index);
    Q_INVOKABLE void addPanel();
    /// A local choice of the current whiteboard's tool.
    Q_INVOKABLE void setCurrentTool(int tool);
    /// The session-wide content full screen, for the view's toggle.
    bool contentFullScreen() const;
    void setContentFullScreen(bool on);

    /// The share panel's Share button: "blank" fills the current placeholder at once; "simple"
    /// and "live_video" open their chooser and fill the placeholder it was opened for, if that
    /// tab is still an open placeholder when the choice comes.
    Q_INVOKABLE void share(const QString &kind);
    /// Whether the tab at index still waits for its content and is not closed or closing.
    bool isOpenPlaceholder(int index) const;

    /// The stage's display changed; leaving full screen by other means ends content full screen.
    Q_INVOKABLE void stageDisplayChanged(bool fullScreen);

    IPresenterLanguage *mLang() const { return m_lang.get(); }
    IPresenterAssets *mAssets() const { return m_assets; }
    PresenterSharedPropertyManager *mSharedPropertyManager() const { return m_writer.get(); }

    void initComponents() override;
    /// Empties the tabs, closed flags and current index without disconnecting or raising events;
    /// file readiness, owners, sync and the content files stay.
    void reset() override;

Q_SIGNALS:
    void tabsChanged();
    void visibleTabsChanged();
    void currentTabIndexChanged();
    void currentVisibleRowChanged();
    void presenterStateChanged();
    void syncChanged();
    void contentFilesChanged();
    void contentFullScreenChanged();

private:
    PresenterModel();
    ~PresenterModel() override;
    void rebuildVisibleTabs();
    void setPresenterState(const QString &state);

    QList<PresenterModule *> m_tabsArray;
    QList<PresenterModule *> m_visibleTabs;
    QHash<int, bool> m_closedTabs;
    QHash<int, int> m_fileReady;
    int m_currentTabIndex = -1;
    QString m_presenterState = BLANK_STATE;
    bool m_sync = true;
    bool m_listensToOwnEvents = false;
    QVariantList m_contentFiles;
    QHash<PresenterModule *, int> m_tabListeners;
    std::unique_ptr<IPresenterLanguage> m_lang;
    IPresenterAssets *m_assets = nullptr;
    std::unique_ptr<PresenterEventLoader> m_loader;
    std::unique_ptr<PresenterSharedPropertyManager> m_writer;
};
