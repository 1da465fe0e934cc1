#include "core/platform/SceneGraphBackend.h"

#include "core/CoreLogging.h"

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QSettings>

bool SceneGraphBackend::isSoftwareRenderer(const QString &glRenderer)
{
    // Mesa's rasterizers and the generic names other drivers give a CPU path.
    static const char *const kSoftware[] = {"llvmpipe",    "softpipe", "swrast", "software rasterizer",
                                            "swiftshader", "lavapipe"};
    for (const char *name : kSoftware)
        if (glRenderer.contains(QLatin1String(name), Qt::CaseInsensitive))
            return true;
    return false;
}

QString SceneGraphBackend::choose(const QString &glRenderer, const QString &setting, const QString &environment)
{
    const QString env = environment.trimmed();
    if (!env.isEmpty())
        return env;
    const QString set = setting.trimmed().toLower();
    if (!set.isEmpty() && set != QLatin1String("auto"))
        return set;
    if (glRenderer.trimmed().isEmpty() || isSoftwareRenderer(glRenderer))
        return SOFTWARE;
    return {};
}

QString SceneGraphBackend::probeGlRenderer()
{
    QOpenGLContext context;
    if (!context.create())
        return {};
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface))
        return {};
    const auto *name = reinterpret_cast<const char *>(context.functions()->glGetString(GL_RENDERER));
    QString renderer = name ? QString::fromLatin1(name) : QString();
    context.doneCurrent();
    return renderer;
}

QString SceneGraphBackend::apply()
{
    const QString environment = qEnvironmentVariable("QT_QUICK_BACKEND");
    const QString setting = QSettings(QStringLiteral("Quilo"), QStringLiteral("quilo")).value(SETTING).toString();
    QString renderer;
    QString backend = choose(QStringLiteral("-"), setting, environment);
    // The offscreen platform draws into memory for tests: Qt's default is kept there.
    if (backend.isEmpty() && QGuiApplication::platformName() != QLatin1String("offscreen")) {
        renderer = probeGlRenderer();
        backend = choose(renderer, {}, {});
    }
    if (!backend.isEmpty())
        QQuickWindow::setSceneGraphBackend(backend);
    const QString inUse = backend.isEmpty() ? QStringLiteral("rhi") : backend;
    qCInfo(lcPlatform).noquote() << "scene graph backend" << inUse << "for the OpenGL renderer"
                                 << (renderer.isEmpty() ? QStringLiteral("(none)") : renderer);
    return inUse;
}
