#pragma once

#include <QList>
#include <QString>
#include <QUrl>

class IAssets;
class ILanguage;
class ISettingOption;
class SharedPropertyManager;
class User;
class BaseModuleViewer;

/// The contract of every area model.
class IModule
{
public:
    virtual ~IModule() = default;

    virtual IModule *parent() const = 0;
    virtual bool hasPermission() const = 0;
    /// Whether that user owns this area or an area above it.
    virtual bool isUserOwner(const User *user) const = 0;
    virtual QList<ISettingOption *> settingOptions() const = 0;
    virtual QUrl icon() const = 0;
    virtual QString title() const = 0;
    virtual ILanguage *lang() const = 0;
    virtual IAssets *assets() const = 0;
    virtual bool liveMode() const = 0;
    virtual bool playbackMode() const = 0;
    virtual BaseModuleViewer *view() const = 0;
    virtual QString name() const = 0;
    virtual SharedPropertyManager *sharedPropertyManager() const = 0;
    /// Whether the area's shared state has been reached at least once.
    virtual bool connected() const = 0;
    /// Starts the area; called when its view has been created.
    virtual void initComponents() = 0;
    /// (Re)connects the area's shared state at once.
    virtual void connect() = 0;
    /// Empties the area's model.
    virtual void reset() = 0;
};
