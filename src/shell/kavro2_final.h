#pragma once

#include "shell/lang/IDesktopLanguage.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <vector>

class ConnectionModel;
class MobileShellViews;
class QQuickItem;
class FrontController;
class LoginPage;
class MobileAssetsFactory;
class QQmlEngine;
class QQuickWindow;
class NotificationHelper;
class QNetworkAccessManager;
class QNetworkReply;
class QSettings;
class QuickFileChooser;

/// The main application of the mobile edition: the start screen ("init"), the start-up status panel
/// while the start-up chain runs ("preloader"), then the class session ("main"). It owns the phone's
/// lifecycle: run-time permissions, the ongoing notification in the background, the Back key,
/// invocations by the system and quitting; the platform reaches it through explicit calls.
class kavro2_final : public QObject
{
    Q_OBJECT
    // A QML type name starts with a capital.
    QML_NAMED_ELEMENT(MobileApplication)
    QML_UNCREATABLE("the mobile application is made at start")
    Q_PROPERTY(QString currentState READ currentState NOTIFY currentStateChanged)
    Q_PROPERTY(QString serverUrl READ serverUrl WRITE setServerUrl NOTIFY serverUrlChanged)
    Q_PROPERTY(QString resultLabel READ resultLabel NOTIFY resultLabelChanged)
    Q_PROPERTY(QString appVersion READ appVersion CONSTANT)
    Q_PROPERTY(IDesktopLanguage *language READ language CONSTANT)

public:
    static inline const QString INIT = QStringLiteral("init");
    static inline const QString PRELOADER = QStringLiteral("preloader");
    static inline const QString MAIN = QStringLiteral("main");
    static inline const QString PREFERENCE_FILE = QStringLiteral("Vizideduzavez.ade");
    static inline const QString HOST_KEY = QStringLiteral("host");
    static inline const QString CONNECTION_ERROR = QStringLiteral("خطای ارتباط");
    static inline const QString INVALID_PACKAGE = QStringLiteral("فایل ورودی نامعتبر");
    static inline const QString WINDOW_URL = QStringLiteral("qrc:/qt/qml/Ozo/Shell/view/MobileStartWindow.qml");
    static inline const QString PACKAGE_CHOOSER_TITLE = QStringLiteral("انتخاب فایل جلسه ذخیره شده");
    static inline const QString NOTIFICATION_TITLE = QStringLiteral("Quilo");

    /// preferenceFile: the store of "host"; empty means the user's configuration folder.
    explicit kavro2_final(const QString &appVersion, const QString &preferenceFile = QString(),
                          QObject *parent = nullptr);
    ~kavro2_final() override;

    /// The preference file in the user's configuration folder.
    static QString defaultPreferenceFile();
    /// The permissions asked on this runtime, in order; none on a desktop.
    static QStringList permissionList();

    /// The start screen is complete: permissions, launch parameters, keep-awake, the stored address.
    void start();

    /// The login button: stores the address and sends the probe.
    Q_INVOKABLE void submit();
    /// The probe's answer text; an invalid one shows the failure line.
    void probeAnswered(const QString &answer);
    void probeFailed();
    /// The login page reported the user's name.
    void loginOK(const QString &username);
    void connected();
    /// Installs a new desk-share connector in the desk-share area, on every "connected".
    void installDeskshareConnector();
    void disconnected();
    /// Follows the connection model from the login on: "connected" enters "main" and shows the
    /// class arranged by the current layout, "disconnected" returns to "preloader"; once.
    void watchConnection();
    QQuickWindow *window() const;
    /// The group of state "main" that receives the session's root view, while the window exists.
    QQuickItem *mainView() const;

    /// The program went to the background.
    void deactivate();
    /// The application's state as the platform reports it: suspended or hidden is going to the
    /// background; active again after that is an invocation. A window that only lost the focus is
    /// neither.
    void applicationStateChanged(Qt::ApplicationState state);
    /// The system invoked the program, at start and again later; arguments.value(0) may be a file.
    void invoke(const QStringList &arguments);
    /// The Back key (Escape on a desktop keyboard).
    Q_INVOKABLE void backKey();
    /// The exit request of the session: quits on the next frame.
    void exit();
    /// Makes the start screen's window on engine; none when it cannot be made.
    QQuickWindow *createWindow(QQmlEngine *engine);
    /// The open-file button: the phone file browser, showing saved-session packages; the one the
    /// user opens is opened as below, and the browser goes once it has.
    Q_INVOKABLE void browseForPackage();
    /// Opens a saved-session package; refuses anything but an "ozo" file. True once it was handed on.
    Q_INVOKABLE bool openLocalFile(const QString &path);

    QString currentState() const { return m_state; }
    QString serverUrl() const { return m_serverUrl; }
    void setServerUrl(const QString &url);
    QString resultLabel() const { return m_resultLabel; }
    QString appVersion() const { return m_appVersion; }
    IDesktopLanguage *language() const { return m_language.get(); }
    /// The login address of the last accepted probe answer, empty before.
    QString loginLocation() const { return m_loginLocation; }
    bool isExiting() const { return m_exiting; }
    /// The one login pop-up of the run.
    LoginPage *loginPage() const { return m_loginPage; }

Q_SIGNALS:
    void currentStateChanged();
    void serverUrlChanged();
    void resultLabelChanged();
    /// An accepted probe answer: the login pop-up is to open on location.
    void loginPageRequested(const QString &location);
    /// A package was unpacked into folder; playback takes it from there.
    void packageOpened(const QString &folder);

private:
    void setState(const QString &state);
    void checkPermission(const QStringList &permissions, int index);
    void quit();
    void showFailure(const QString &text);
    /// Every area's phone icon set, unless a factory is in place already.
    void installIconSet();

    std::vector<std::unique_ptr<FrontController>> m_controllers;
    std::unique_ptr<IDesktopLanguage> m_language;
    std::unique_ptr<QSettings> m_userData;
    std::unique_ptr<NotificationHelper> m_notificationHelper;
    std::unique_ptr<MobileAssetsFactory> m_assetsFactory;
    QNetworkAccessManager *m_network = nullptr;
    LoginPage *m_loginPage = nullptr;
    QPointer<QNetworkReply> m_loginRequest;
    QString m_state = INIT;
    QString m_serverUrl;
    QString m_resultLabel;
    QString m_appVersion;
    QString m_loginLocation;
    bool m_exiting = false;
    bool m_inBackground = false;
    std::unique_ptr<QuickFileChooser> m_fileChooser;
    bool m_quit = false;
    QPointer<QQuickWindow> m_window;
    QPointer<ConnectionModel> m_connectionModel;
    bool m_watchingGlobal = false;
    /// What shows the class in the window; made with the window.
    std::unique_ptr<MobileShellViews> m_shellViews;
};
