/*
 * Writes small QML files into a temporary folder, opens them through QuickWindows and checks the
 * object that comes back or the warning logged in its place. open works from an engine and an
 * address, create from a component that already has its source; both apply initial properties and
 * hand back an object owned by C++. Without an owner the caller has to delete it, which is why the
 * tests hold such objects in a unique_ptr. Failure gives a null pointer.
 */
#include "core/view/QuickWindows.h"

#include <QFile>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

/// Windows and boxes opened from C++ through the one helper: what they are given, who owns them, and
/// what a file that makes nothing, or the wrong thing, leaves behind.
class tst_QuickWindows : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Gives an empty address when the file cannot be opened or is written short. The QFile closes
    // on return, so the text is on disk before an engine reads it. The folder is shared by the
    // tests, so a new test needs a file name of its own.
    QUrl write(const QString &name, const QByteArray &qml)
    {
        QFile file(m_dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(qml) != qml.size())
            return {};
        return QUrl::fromLocalFile(file.fileName());
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void opensWithInitialPropertiesInTheGivenContext()
    {
        QQmlEngine engine;
        // "greeting" exists in this child context and not in the root one, so the box can read
        // "salaam" only if it is made in the context passed in.
        QQmlContext context(engine.rootContext());
        context.setContextProperty(u"greeting"_s, u"salaam"_s);
        const QUrl url =
            write(u"Box.qml"_s, "import QtQuick\n"
                                "Item { required property string title; property string said: greeting }\n");
        // Declared after the engine and the context, so it is destroyed first and takes the box
        // with it while both still exist.
        QObject owner;
        QPointer<QQuickItem> box =
            QuickWindows::open<QQuickItem>(&engine, url, {{u"title"_s, u"Files"_s}}, &context, &owner);
        QVERIFY(box);
        QCOMPARE(box->property("title").toString(), u"Files"_s);
        QCOMPARE(box->property("said").toString(), u"salaam"_s);
        QCOMPARE(box->parent(), &owner);
        // C++ owns it: a collection does not take it from its owner.
        QCOMPARE(QQmlEngine::objectOwnership(box), QQmlEngine::CppOwnership);
        engine.collectGarbage();
        // A collected object may go by deferred delete. Running the pending ones makes sure the
        // box is not alive merely because its deletion is still waiting.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(box);
    }

    void anInitialPropertyItLacksIsReportedAndTheRestIsMade()
    {
        QQmlEngine engine;
        const QUrl url = write(u"Titled.qml"_s, "import QtQml\nQtObject { property string title }\n");
        // The warning is demanded, not just allowed, and has to name both the file and the
        // property.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"Titled\\.qml - .*colour"_s));
        std::unique_ptr<QObject> made(
            QuickWindows::open(&engine, url, {{u"title"_s, u"Files"_s}, {u"colour"_s, u"red"_s}}));
        QVERIFY(made);
        QCOMPARE(made->property("title").toString(), u"Files"_s);
    }

    void theModulesImportPathIsAddedOnce()
    {
        QQmlEngine engine;
        const QUrl url = write(u"Plain.qml"_s, "import QtQml\nQtObject {}\n");
        // Two rounds on one engine: the first adds the import path, the second must find it there.
        // The direct call further down must not add it again either.
        for (int i = 0; i < 2; ++i) {
            std::unique_ptr<QObject> made(QuickWindows::open(&engine, url));
            QVERIFY(made);
        }
        QCOMPARE(engine.importPathList().count(u"qrc:/qt/qml"_s), 1);
        QuickWindows::addModuleImportPath(&engine);
        QCOMPARE(engine.importPathList().count(u"qrc:/qt/qml"_s), 1);
    }

    void aFileThatMakesNothingIsReportedWithItsErrors_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("qml");
        QTest::addColumn<QString>("logged");
        // The empty text tells the test to write no file. The alternatives in the pattern allow
        // for different wordings of the error.
        QTest::newRow("missing file") << u"Missing.qml"_s << QByteArray()
                                      << u"Missing\\.qml.*(No such file|not exist|Cannot open)"_s;
        QTest::newRow("syntax error") << u"Broken.qml"_s << QByteArray("import QtQml\nQtObject { property int x: }\n")
                                      << u"Broken\\.qml.*Broken\\.qml:2"_s;
        QTest::newRow("required property not given")
            << u"Needs.qml"_s << QByteArray("import QtQml\nQtObject { required property string title }\n")
            << u"Needs\\.qml.*title"_s;
        QTest::newRow("unknown type") << u"Unknown.qml"_s << QByteArray("import QtQml\nNoSuchThing {}\n")
                                      << u"Unknown\\.qml.*NoSuchThing"_s;
    }

    void aFileThatMakesNothingIsReportedWithItsErrors()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, qml);
        QFETCH(QString, logged);
        QQmlEngine engine;
        const QUrl url = qml.isEmpty() ? QUrl::fromLocalFile(m_dir.filePath(file)) : write(file, qml);
        // The errors may run over several lines, so the dot has to match line breaks too.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"could not make .*"_s + logged,
                                                              QRegularExpression::DotMatchesEverythingOption));
        QCOMPARE(QuickWindows::open(&engine, url), nullptr);
    }

    void anObjectOfTheWrongTypeIsNotHandedOut()
    {
        QQmlEngine engine;
        // Makes the destruction visible to C++: the QML handler renames this object, which
        // outlives the one being destroyed.
        QObject tracker;
        QQmlContext context(engine.rootContext());
        context.setContextProperty(u"tracker"_s, &tracker);
        const QUrl url =
            write(u"NotAnItem.qml"_s, "import QtQml\n"
                                      "QtObject { Component.onDestruction: tracker.objectName = \"gone\" }\n");
        QObject owner;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"NotAnItem\\.qml makes a .* where a QQuickItem"_s));
        QCOMPARE(QuickWindows::open<QQuickItem>(&engine, url, {}, &context, &owner), nullptr);
        // Deleted at once, not left with the owner or for the collector.
        QCOMPARE(tracker.objectName(), u"gone"_s);
        // The refused object must not stay behind as a child of the owner that was passed in.
        QVERIFY(owner.children().isEmpty());
    }

    void noEngineMakesNothing()
    {
        // Without an engine nothing is loaded from the address, so no such file is needed; it is
        // there to be named in the warning.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"no QML engine to make .*Box\\.qml"_s));
        QCOMPARE(QuickWindows::open(nullptr, QUrl(u"qrc:/qt/qml/Box.qml"_s)), nullptr);
    }

    void aComponentFromDataIsMadeTheSameWay()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        // The source is given inline, so the address points to no file. It is what messages show,
        // as the broken component below proves.
        component.setData("import QtQml\nQtObject { property string title }\n", QUrl(u"qrc:/made/Inline.qml"_s));
        std::unique_ptr<QObject> made(QuickWindows::create(component, {{u"title"_s, u"Open"_s}}));
        QVERIFY(made);
        QCOMPARE(made->property("title").toString(), u"Open"_s);
        QCOMPARE(QQmlEngine::objectOwnership(made.get()), QQmlEngine::CppOwnership);

        QQmlComponent broken(&engine);
        // The missing closing brace leaves the component in error, so create has nothing to make
        // and reports it as open does.
        broken.setData("import QtQml\nQtObject {", QUrl(u"qrc:/made/Broken.qml"_s));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"could not make qrc:/made/Broken\\.qml - .+"_s));
        QCOMPARE(QuickWindows::create(broken), nullptr);
    }
};

QTEST_MAIN(tst_QuickWindows)
#include "tst_QuickWindows.moc"
