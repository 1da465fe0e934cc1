/*
 * Checks how SceneGraphBackend::choose picks a backend from three texts: a renderer name, a
 * setting and an environment value. The environment decides unless it is blank, then the setting
 * unless it is empty or "auto", and last the renderer name. Names of software renderers lead to
 * SOFTWARE, those of hardware to an empty text. The rows depend on their own columns alone, so
 * their order does not matter.
 */
#include "core/platform/SceneGraphBackend.h"

#include <QTest>

class tst_SceneGraphBackend : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void choose_data();
    void choose();
};

void tst_SceneGraphBackend::choose_data()
{
    QTest::addColumn<QString>("renderer");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("expected");

    const QString software = SceneGraphBackend::SOFTWARE;
    QTest::newRow("llvmpipe") << "llvmpipe (LLVM 15.0.6, 256 bits)"
                              << ""
                              << "" << software;
    QTest::newRow("softpipe") << "softpipe"
                              << ""
                              << "" << software;
    QTest::newRow("swrast") << "Mesa X11 swrast"
                            << ""
                            << "" << software;
    QTest::newRow("generic software rasterizer") << "Software Rasterizer"
                                                 << ""
                                                 << "" << software;
    // An empty renderer name stands for a machine without OpenGL, so it leads to software and not
    // to the empty answer given for hardware.
    QTest::newRow("no OpenGL at all") << ""
                                      << ""
                                      << "" << software;
    // This name starts with "Mesa" like the swrast one above, so that word cannot mark a software
    // renderer.
    QTest::newRow("Intel hardware") << "Mesa Intel(R) UHD Graphics 620 (KBL GT2)"
                                    << ""
                                    << ""
                                    << "";
    QTest::newRow("NVIDIA hardware") << "NVIDIA GeForce RTX 3060/PCIe/SSE2"
                                     << ""
                                     << ""
                                     << "";
    // A hardware name can contain "LLVM" too, so a match on that word alone would wrongly force
    // software here.
    QTest::newRow("AMD hardware") << "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)"
                                  << ""
                                  << ""
                                  << "";
    QTest::newRow("setting auto is the machine's choice") << "llvmpipe"
                                                          << "auto"
                                                          << "" << software;
    QTest::newRow("setting forces OpenGL on llvmpipe") << "llvmpipe"
                                                       << "opengl"
                                                       << ""
                                                       << "opengl";
    // The capital S shows that case does not matter: "Software" here and "software" in the
    // environment row below give the same constant.
    QTest::newRow("setting forces software on hardware") << "NVIDIA GeForce"
                                                         << "Software"
                                                         << "" << software;
    // The value comes back as given, although both the renderer and the setting ask for software.
    QTest::newRow("environment beats the setting") << "llvmpipe"
                                                   << "software"
                                                   << "rhi"
                                                   << "rhi";
    QTest::newRow("environment on hardware") << "NVIDIA GeForce"
                                             << ""
                                             << "software" << software;
    // Two spaces count as unset. Taken as a value, they would beat the renderer's choice and come
    // back as the name of a backend.
    QTest::newRow("blank environment is unset") << "llvmpipe"
                                                << ""
                                                << "  " << software;
}

void tst_SceneGraphBackend::choose()
{
    QFETCH(QString, renderer);
    QFETCH(QString, setting);
    QFETCH(QString, environment);
    QFETCH(QString, expected);
    QCOMPARE(SceneGraphBackend::choose(renderer, setting, environment), expected);
}

QTEST_GUILESS_MAIN(tst_SceneGraphBackend)
#include "tst_SceneGraphBackend.moc"
