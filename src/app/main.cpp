// quilo: the live classroom client. Launch parameters come as key=value words, as a hosting
// page would hand them to the web edition:
//     quilo mode=live platform=web username=teacher sessionid=1 --base-url https://host/Quilo/
#include "core/framework/LaunchParameters.h"
#include "core/framework/LoginToken.h"
#include "core/model/GlobalModel.h"
#include "core/platform/LocalSocketMessageBridge.h"
#include "core/platform/RuntimeInfo.h"
#include "core/platform/SceneGraphBackend.h"
#include "core/platform/TlsSettings.h"
#include "shell/AppFont.h"
#include "shell/QmlPlugins.h"
#include "shell/VelmoOzo.h"
#include "shell/kavro2_final.h"
#include "shell/login/webengine/WebEngineLoginView.h"
#include "skins/Skins.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

#include <cstdio>

// The login view's QML module, beside the shell's (shell/QmlPlugins.h).
Q_IMPORT_QML_PLUGIN(Ozo_LoginViewPlugin)

int main(int argc, char *argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("quilo"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUILO_VERSION));

    // Read before the application exists, so --help and mistakes need no display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The participant's client of a live online classroom."));
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("Shows this help."));
    parser.addOption(helpOption);
    parser.addPositionalArgument(QStringLiteral("key=value"),
                                 QStringLiteral("Launch parameters: mode, host, protocol, platform, username, "
                                                "sessionid, invisible, lms and the lms user and session fields, and "
                                                "logintoken, the token the web server's login page gives (the media "
                                                "connect and the requests to the --base-url host carry it)."),
                                 QStringLiteral("[key=value...]"));
    const QCommandLineOption baseUrlOption(
        QStringLiteral("base-url"),
        QStringLiteral("The address the client was loaded from; \"assets/server.xml\" and repository paths "
                       "resolve against it (default: the current folder)."),
        QStringLiteral("URL"));
    const QCommandLineOption runtimeOption(
        QStringLiteral("runtime"),
        QStringLiteral("The runtime's version text, such as \"AND 13\" or \"IOS 17.2\" (default: this Linux)."),
        QStringLiteral("TEXT"));
    const QCommandLineOption caFileOption(QStringLiteral("ca-file"),
                                          QStringLiteral("An extra certificate authority (PEM) to trust."),
                                          QStringLiteral("FILE"));
    parser.addOption(baseUrlOption);
    parser.addOption(runtimeOption);
    parser.addOption(caFileOption);
    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "quilo: %s\n", qPrintable(parser.errorText()));
        return 2;
    }
    if (parser.isSet(helpOption)) {
        std::fputs(qPrintable(parser.helpText().replace(QStringLiteral("<executable_name>"), QStringLiteral("quilo"))),
                   stdout);
        return 0;
    }

    LaunchParameters launch = LaunchParameters::fromWords(parser.positionalArguments());
    QVariantMap &params = launch.params;
    // the mobile edition's invocation arguments: a saved-session package
    const QStringList &invocation = launch.invocation;
    QUrl baseUrl = parser.isSet(baseUrlOption) ? QUrl(parser.value(baseUrlOption))
                                               : QUrl::fromLocalFile(QDir::currentPath() + QLatin1Char('/'));
    if (!baseUrl.isValid() || baseUrl.isRelative()) {
        std::fprintf(stderr, "quilo: --base-url needs an absolute address\n");
        return 2;
    }

    if (parser.isSet(runtimeOption))
        RuntimeInfo::setVersionText(parser.value(runtimeOption));
    // The mobile edition logs in through the server's page in a web view, which has to be set up
    // before the application exists.
    const bool mobileEdition =
        GlobalModel::isMobile() && params.value(QStringLiteral("platform")).toString() != QLatin1String("web");
    if (mobileEdition)
        QtWebEngineQuick::initialize();

    QGuiApplication app(argc, argv);
    SceneGraphBackend::apply();
    AppFont::install();
    Skins::install();

    // The login token leaves the launch parameters at once, so nothing that shows or logs them
    // holds it; it is kept for the host the client was loaded from.
    const QString loginToken = params.take(LoginToken::PARAMETER).toString();
    if (!loginToken.isEmpty() && !LoginToken::set(loginToken, baseUrl)) {
        std::fprintf(stderr, "quilo: %s must be a word of letters and digits, with an http or https --base-url\n",
                     qPrintable(LoginToken::PARAMETER));
        return 2;
    }

    if (parser.isSet(caFileOption)) {
        if (!TlsSettings::addCaFile(parser.value(caFileOption))) {
            std::fprintf(stderr, "quilo: no certificate in %s\n", qPrintable(parser.value(caFileOption)));
            return 2;
        }
    } else {
        TlsSettings::applySetting();
    }

    // The link to a desk-share program of this machine: a local socket of this user, on which it may listen.
    LocalSocketMessageBridge deskshareLink;
    ILocalMessageBridge::install(&deskshareLink);
    const struct BridgeRemoval
    {
        ~BridgeRemoval() { ILocalMessageBridge::install(nullptr); }
    } bridgeRemoval;

    // A phone's runtime starts the mobile edition on its start screen, unless the web edition is asked for.
    if (mobileEdition) {
        QQmlEngine engine;
        QObject::connect(&engine, &QQmlEngine::quit, &app, &QGuiApplication::quit);
        kavro2_final mobile(QStringLiteral(QUILO_VERSION));
        QQuickWindow *window = mobile.createWindow(&engine);
        if (!window)
            return 1;
        WebEngineLoginView::installFactory(&engine, window->contentItem());
        mobile.start();
        mobile.invoke(invocation);
        return app.exec();
    }
    if (!invocation.isEmpty()) {
        std::fprintf(stderr, "quilo: a launch parameter must read key=value: %s\n", qPrintable(invocation.first()));
        return 2;
    }

    // The session-wide model copies the launch parameters once, when the status panel makes it.
    GlobalModel::setInitParams(params);

    QQmlEngine engine;
    QObject::connect(&engine, &QQmlEngine::quit, &app, &QGuiApplication::quit);
    VelmoOzo velmoOzo(&engine, baseUrl);
    if (!velmoOzo.createWindow())
        return 1;
    velmoOzo.applicationComplete();
    return app.exec();
}
