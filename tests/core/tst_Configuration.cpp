#include "core/vo/Configuration.h"

#include <QtTest>

namespace {

QVariantMap record(std::initializer_list<std::pair<QString, QVariant>> members)
{
    return QVariantMap(members);
}

// The document tree as the configuration fetch hands it over (attributes and text-only children
// alike become named values).
QVariantMap sampleDocument()
{
    return record({
        {QStringLiteral("fmsapps"), QStringLiteral("")},
        {QStringLiteral("repo"), record({{QStringLiteral("path"), QStringLiteral("/repo")}})},
        {QStringLiteral("servlets"),
         record({{QStringLiteral("gateway"), record({{QStringLiteral("url"), QStringLiteral("/Quilo/amf")}})},
                 {QStringLiteral("upload"), record({{QStringLiteral("url"), QStringLiteral("/U")}})},
                 {QStringLiteral("convert"), record({{QStringLiteral("url"), QStringLiteral("/Quilo/convert")}})}})},
        {QStringLiteral("applications"), QStringLiteral("")},
        {QStringLiteral("red5apps"),
         record({{QStringLiteral("Tamvo"), record({{QStringLiteral("name"), QStringLiteral("N")}})}})},
        {QStringLiteral("version"), QStringLiteral("9.9")},
    });
}

} // namespace

class tst_Configuration : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void red5URI_data()
    {
        QTest::addColumn<QVariant>("red5apps");
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<QString>("uri");
        const QVariant apps = sampleDocument().value(QStringLiteral("red5apps"));
        QTest::newRow("rtmps") << apps << QStringLiteral("rtmps") << QStringLiteral("rtmps://H/N");
        QTest::newRow("rtmpt") << apps << QStringLiteral("rtmpt") << QStringLiteral("rtmpt://H/N");
        QTest::newRow("no such entry") << QVariant(record({{QStringLiteral("Other"),
                                                            record({{QStringLiteral("name"), QStringLiteral("N")}})}}))
                                       << QStringLiteral("rtmp") << QString();
        QTest::newRow("entry without name")
            << QVariant(record({{QStringLiteral("Tamvo"), record({})}})) << QStringLiteral("rtmp") << QString();
        QTest::newRow("red5apps unset") << QVariant() << QStringLiteral("rtmp") << QString();
        QTest::newRow("red5apps a text") << QVariant(QStringLiteral("x")) << QStringLiteral("rtmp") << QString();
    }
    void red5URI()
    {
        QFETCH(QVariant, red5apps);
        QFETCH(QString, scheme);
        QFETCH(QString, uri);
        Configuration configuration;
        configuration.setRed5apps(red5apps);
        const QString address = configuration.red5URI(scheme, QStringLiteral("Tamvo"), QStringLiteral("H"));
        QCOMPARE(address, uri);
        QCOMPARE(address.isEmpty(), uri.isEmpty());
    }

    void fromDocumentKeepsTreesAndLeavesVersionUnset()
    {
        const std::unique_ptr<Configuration> configuration = Configuration::fromDocument(sampleDocument());
        QVERIFY(configuration);
        QVERIFY(!configuration->version().isValid());
        QCOMPARE(configuration->repo().toMap().value(QStringLiteral("path")), QVariant(QStringLiteral("/repo")));
        QCOMPARE(configuration->uploadURL(), QStringLiteral("/U"));
        QCOMPARE(configuration->servicesURL(), QStringLiteral("/Quilo/amf"));
        QCOMPARE(configuration->convertURL(), QStringLiteral("/Quilo/convert"));
        QCOMPARE(
            configuration->red5URI(QStringLiteral("rtmp"), QStringLiteral("Tamvo"), QStringLiteral("127.0.0.1:1935")),
            QStringLiteral("rtmp://127.0.0.1:1935/N"));
        QCOMPARE(configuration->fmsapps(), QVariant(QStringLiteral("")));
    }

    void fromDocumentWithoutRecordFails()
    {
        QVERIFY(!Configuration::fromDocument(QVariant()));
        QVERIFY(!Configuration::fromDocument(QStringLiteral("configuration")));
        const std::unique_ptr<Configuration> bare = Configuration::fromDocument(QVariantMap());
        QVERIFY(bare);
        QCOMPARE(bare->uploadURL(), QString());
        QCOMPARE(bare->red5URI(QStringLiteral("rtmp"), QStringLiteral("Tamvo"), QStringLiteral("H")), QString());
    }

    void servletAddressesFollowServlets()
    {
        Configuration configuration;
        QSignalSpy spy(&configuration, &Configuration::servletsChanged);
        configuration.setServlets(sampleDocument().value(QStringLiteral("servlets")));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(configuration.uploadURL(), QStringLiteral("/U"));
        configuration.setServlets(sampleDocument().value(QStringLiteral("servlets")));
        QCOMPARE(spy.count(), 1);
        configuration.setServlets(record({{QStringLiteral("upload"), QStringLiteral("/U")}}));
        QCOMPARE(spy.count(), 2);
        QCOMPARE(configuration.uploadURL(), QString()); // an entry that is no record has no url
    }
};

QTEST_GUILESS_MAIN(tst_Configuration)
#include "tst_Configuration.moc"
