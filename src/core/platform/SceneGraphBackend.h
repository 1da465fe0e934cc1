#pragma once

#include <QString>

/// Picks the Qt Quick scene-graph backend from what the machine has. On a software OpenGL
/// (llvmpipe, softpipe, swrast) the OpenGL scene graph redraws the whole window in the CPU for
/// every change; the software backend redraws only what changed, so it is chosen there.
class SceneGraphBackend
{
public:
    static inline const QString SOFTWARE = QStringLiteral("software");
    /// The settings key ("Quilo"/"quilo") that overrides the choice: "software", "opengl", "rhi",
    /// or "auto" (and empty) to choose from the machine.
    static inline const QString SETTING = QStringLiteral("graphics/sceneGraphBackend");

    /// The backend to ask for: `environment` (QT_QUICK_BACKEND) wins, then `setting`, else the
    /// software backend when `glRenderer` names a software rasterizer or no OpenGL could be made
    /// (an empty name). An empty result keeps Qt's default.
    static QString choose(const QString &glRenderer, const QString &setting, const QString &environment);

    /// True when an OpenGL renderer string names a software rasterizer.
    static bool isSoftwareRenderer(const QString &glRenderer);

    /// The renderer string of an OpenGL context made on this display; empty when none can be made.
    static QString probeGlRenderer();

    /// Chooses from this machine, the setting and QT_QUICK_BACKEND, and installs the choice before
    /// the first window exists. Returns the backend in use ("rhi" for Qt's default).
    static QString apply();
};
