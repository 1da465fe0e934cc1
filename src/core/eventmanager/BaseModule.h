#pragma once

#include "core/eventmanager/IModule.h"
#include "core/framework/EventDispatcher.h"

#include <QHash>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

/// The base of every area model: owners by user name, the current user's permission inherited
/// from the parent area, and "grants_changed" raised down the module tree.
class BaseModule : public EventDispatcher, public IModule
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("area models are made by their getInstance")
    Q_MOC_INCLUDE("core/eventmanager/BaseModuleViewer.h")
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QUrl icon READ icon WRITE setIcon NOTIFY iconChanged)
    Q_PROPERTY(bool connected READ connected WRITE setConnected NOTIFY connectedChanged)
    Q_PROPERTY(bool hasPermission READ hasPermission NOTIFY hasPermissionChanged)
    Q_PROPERTY(bool liveMode READ liveMode WRITE setLiveMode NOTIFY liveModeChanged)
    Q_PROPERTY(bool playbackMode READ playbackMode WRITE setPlaybackMode NOTIFY playbackModeChanged)
    Q_PROPERTY(BaseModuleViewer *view READ view WRITE setView NOTIFY viewChanged)

public:
    // Calls to QObject::connect/disconnect keep working inside modules despite connect() below.
    using QObject::connect;
    using QObject::disconnect;

    explicit BaseModule(BaseModule *parent = nullptr);
    ~BaseModule() override;

    // IModule
    IModule *parent() const override { return m_parentModule; }
    BaseModule *parentModule() const { return m_parentModule; }
    bool hasPermission() const override { return m_hasPermission; }
    bool isUserOwner(const User *user) const override;
    QList<ISettingOption *> settingOptions() const override { return m_settingOptions; }
    QUrl icon() const override { return m_icon; }
    QString title() const override { return m_title; }
    ILanguage *lang() const override { return m_lang; }
    IAssets *assets() const override { return m_assets; }
    bool liveMode() const override { return m_liveMode; }
    bool playbackMode() const override { return m_playbackMode; }
    BaseModuleViewer *view() const override;
    QString name() const override { return m_name; }
    SharedPropertyManager *sharedPropertyManager() const override { return m_sharedPropertyManager; }
    bool connected() const override { return m_connected; }
    void initComponents() override;
    void connect() override;
    void reset() override;

    /// Closes the area's shared object; tab models also give back what they showed.
    virtual void disconnect();

    void setConnected(bool connected);
    void setName(const QString &name);
    void setView(BaseModuleViewer *view);
    void setPlaybackMode(bool on);
    void setLiveMode(bool on);
    void setAssets(IAssets *assets);
    void setLang(ILanguage *lang);
    void setSharedPropertyManager(SharedPropertyManager *manager);
    void setTitle(const QString &title);
    void setIcon(const QUrl &icon);
    void setSettingOptions(const QList<ISettingOption *> &options);

    /// Grants (or, with grant false, withdraws) ownership of this area; always raises
    /// "grants_changed" afterwards.
    virtual void makeOwner(const QString &userName, bool grant = true);
    /// Recomputes the current user's permission; raises "grants_changed" when it changed.
    void updatePermissions();
    /// The owner map: user name to grant.
    const QHash<QString, QVariant> &owners() const { return m_owners; }

Q_SIGNALS:
    void nameChanged();
    void titleChanged();
    void iconChanged();
    void connectedChanged();
    void hasPermissionChanged();
    void liveModeChanged();
    void playbackModeChanged();
    void viewChanged();
    void langChanged();
    void assetsChanged();
    void sharedPropertyManagerChanged();
    void settingOptionsChanged();

protected:
    /// For areas whose permission follows a rule of their own.
    void setHasPermission(bool permission);
    void raiseGrantsChanged();

    QHash<QString, QVariant> m_owners;

private:
    BaseModule *m_parentModule = nullptr;
    QList<ISettingOption *> m_settingOptions;
    QUrl m_icon;
    QString m_title;
    ILanguage *m_lang = nullptr;
    IAssets *m_assets = nullptr;
    SharedPropertyManager *m_sharedPropertyManager = nullptr;
    bool m_liveMode = false;
    bool m_playbackMode = false;
    QPointer<BaseModuleViewer> m_view;
    QString m_name;
    bool m_connected = false;
    bool m_hasPermission = false;
};
