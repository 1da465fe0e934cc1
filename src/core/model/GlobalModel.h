#pragma once

#include "core/eventmanager/BaseModule.h"
#include "core/util/AreaSingleton.h"
#include "core/vo/ClassSession.h"
#include "core/vo/Configuration.h"
#include "core/vo/User.h"

#include <QPointer>
#include <QQuickItem>
#include <QVariantMap>
#include <memory>

class GlobalEventLoader;
class IAssetsFactory;
class IGlobalAssets;
class IGlobalLanguage;
class GlobalSharedPropertyManager;
class IDesktopLauncher;
class ILayoutManager;
class Timer;

/// The session-wide root area "global": launch parameters, configuration, current user, class
/// session, mode, the current layout and the meeting clock. Every other area has it above it.
class GlobalModel : public BaseModule, public AreaSingleton<GlobalModel>
{
    Q_OBJECT
    Q_PROPERTY(Configuration *configuration READ configuration WRITE setConfiguration NOTIFY configurationChanged)
    Q_PROPERTY(User *currentUser READ currentUser WRITE setCurrentUser NOTIFY currentUserChanged)
    Q_PROPERTY(ClassSession *session READ session WRITE setSession NOTIFY sessionChanged)
    Q_PROPERTY(QString classMode READ classMode WRITE setClassMode NOTIFY classModeChanged)
    Q_PROPERTY(QString host READ host CONSTANT)
    Q_PROPERTY(QString protocol READ protocol CONSTANT)
    Q_PROPERTY(QString platform READ platform CONSTANT)
    Q_PROPERTY(QString layoutName READ layoutName NOTIFY layoutManagerChanged)
    Q_PROPERTY(double elapsedTime READ elapsedTime WRITE setElapsedTime NOTIFY elapsedTimeChanged)
    Q_PROPERTY(double attendanceTime READ attendanceTime NOTIFY attendanceTimeChanged)
    Q_PROPERTY(bool isRunning READ isRunning NOTIFY isRunningChanged)
    Q_PROPERTY(bool contentFullScreen READ contentFullScreen WRITE setContentFullScreen NOTIFY contentFullScreenChanged)
    Q_PROPERTY(QQuickItem *infoPanel READ infoPanel CONSTANT)
    Q_PROPERTY(IGlobalLanguage *mLang READ mLang CONSTANT)
    Q_PROPERTY(IGlobalAssets *mAssets READ mAssets CONSTANT)
    Q_MOC_INCLUDE("core/lang/IGlobalLanguage.h")
    Q_MOC_INCLUDE("core/assets/IGlobalAssets.h")

public:
    using AreaSingleton::getInstance;
    using AreaSingleton::releaseInstance;

    /// The build-time language: "fa" shows the Persian tables; only "en" shows the English ones.
    static QString language() { return QStringLiteral("fa"); }
    /// Device family, from the runtime's version text.
    static bool isAndroid();
    static bool isIos();
    static bool isMobile() { return isAndroid() || isIos(); }

    /// The edition's icon-set factory (not owned); set by the shell before the first getInstance.
    static IAssetsFactory *assetsFactory();
    static void setAssetsFactory(IAssetsFactory *factory);

    /// The launch parameters; set by the shell before the first getInstance.
    static QVariantMap initParams();
    static void setInitParams(const QVariantMap &params);

    Configuration *configuration() const { return m_configuration; }
    void setConfiguration(Configuration *configuration);
    User *currentUser() const { return m_currentUser; }
    void setCurrentUser(User *user);
    ClassSession *session() const { return m_session; }
    void setSession(ClassSession *session);
    QString classMode() const { return m_classMode; }
    void setClassMode(const QString &mode);
    QString host() const { return m_host; }
    QString protocol() const { return m_protocol; }
    QString platform() const { return m_platform; }

    ILayoutManager *layoutManager() const { return m_layoutManager; }
    QString layoutName() const;
    /// Class time in ms; NaN in a live session until the first time report. In playback it is the
    /// playback clock's, and a value set here is not read back.
    double elapsedTime() const;
    void setElapsedTime(double ms);
    double attendanceTime() const { return m_attendanceTime; }
    bool isRunning() const { return m_isRunning; }
    bool contentFullScreen() const { return m_contentFullScreen; }
    void setContentFullScreen(bool on);
    QQuickItem *infoPanel() const { return m_infoPanel; }
    /// The desktop-edition launcher (web edition only), or none.
    IDesktopLauncher *airLoader() const { return m_airLoader; }
    /// The meeting clock is running (a live session only).
    bool hasMeetingClock() const { return m_attendanceTimer != nullptr; }

    /// Sets the meeting clock from a time report: status 6 runs it, 5 stops it; the attendance time
    /// is taken only when greater than 0.
    Q_INVOKABLE void updateTimeInfo(double elapsedTime, int timeStatus, double attendanceTime = -1);
    /// Switches to the named layout (not on phones, and not to a name the shell does not know).
    Q_INVOKABLE void changeLayout(const QString &layoutName);

    GlobalSharedPropertyManager *mSharedPropertyManager() const { return m_writer.get(); }
    /// The session-wide text table and icon set.
    IGlobalLanguage *mLang() const { return m_lang.get(); }
    IGlobalAssets *mAssets() const { return m_assets; }

    void initComponents() override;
    void reset() override;

Q_SIGNALS:
    void configurationChanged();
    void currentUserChanged();
    void sessionChanged();
    void classModeChanged();
    void layoutManagerChanged();
    void elapsedTimeChanged();
    void attendanceTimeChanged();
    void isRunningChanged();
    void contentFullScreenChanged();

private:
    friend class AreaSingleton<GlobalModel>;
    GlobalModel();
    ~GlobalModel() override;
    /// The second step of making the instance: what build() makes may ask for it.
    static void onCreated(GlobalModel *model) { model->build(); }
    void build();
    void tick();
    void setIsRunning(bool running);
    void setAttendanceTime(double ms);

    QPointer<Configuration> m_configuration;
    QPointer<User> m_currentUser;
    QPointer<ClassSession> m_session;
    QString m_classMode;
    QString m_host;
    QString m_protocol;
    QString m_platform;
    ILayoutManager *m_layoutManager = nullptr;
    double m_elapsedTime;
    double m_attendanceTime = 0;
    Timer *m_attendanceTimer = nullptr;
    bool m_isRunning = false;
    bool m_contentFullScreen = false;
    QPointer<QQuickItem> m_infoPanel;
    QPointer<BaseModuleViewer> m_rootView;
    IDesktopLauncher *m_airLoader = nullptr;
    std::unique_ptr<IGlobalLanguage> m_lang;
    IGlobalAssets *m_assets = nullptr;
    std::unique_ptr<GlobalEventLoader> m_loader;
    std::unique_ptr<GlobalSharedPropertyManager> m_writer;
};
