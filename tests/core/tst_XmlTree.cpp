/*
 * Checks how XmlTree turns an XML text into nested variant maps and which input it refuses.
 * Attributes and child elements must come out alike, so one set of checks runs over two spellings
 * of the same configuration. Refused input must give an invalid variant together with an error
 * text.
 */
#include "core/util/XmlTree.h"

#include <QtTest>

class tst_XmlTree : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void attributesAndElementsAlike()
    {
        // The same configuration written once with attributes and once with child elements.
        const QByteArray attributes = R"(<?xml version="1.0"?>
<configuration>
  <repo path="/repo"/>
  <servlets><gateway url="/Quilo/gateway"/><upload url="/Quilo/upload"/></servlets>
  <red5apps><Tamvo name="quilo"/></red5apps>
  <fmsapps/>
  <applications><app>one</app><app>two</app></applications>
</configuration>)";
        // This spelling also drops the XML declaration and writes the empty element as a pair of
        // tags; neither may change the result.
        const QByteArray elements = R"(<configuration>
  <repo><path>/repo</path></repo>
  <servlets><gateway><url>/Quilo/gateway</url></gateway><upload><url>/Quilo/upload</url></upload></servlets>
  <red5apps><Tamvo><name>quilo</name></Tamvo></red5apps>
  <fmsapps></fmsapps>
  <applications><app>one</app><app>two</app></applications>
</configuration>)";
        for (const QByteArray &doc : {attributes, elements}) {
            QString error;
            const QVariantMap root = XmlTree::decode(doc, &error).toMap();
            QVERIFY2(error.isEmpty(), qPrintable(error));
            // The root element's name is itself a key of the outer map, so one step down is needed
            // before the settings can be read.
            const QVariantMap c = root.value(QStringLiteral("configuration")).toMap();
            QCOMPARE(c.value(QStringLiteral("repo")).toMap().value(QStringLiteral("path")),
                     QVariant(QStringLiteral("/repo")));
            QCOMPARE(c.value(QStringLiteral("servlets"))
                         .toMap()
                         .value(QStringLiteral("gateway"))
                         .toMap()
                         .value(QStringLiteral("url")),
                     QVariant(QStringLiteral("/Quilo/gateway")));
            QCOMPARE(c.value(QStringLiteral("red5apps"))
                         .toMap()
                         .value(QStringLiteral("Tamvo"))
                         .toMap()
                         .value(QStringLiteral("name")),
                     QVariant(QStringLiteral("quilo")));
            // An element without attributes or content becomes an empty text and not an empty map.
            QCOMPARE(c.value(QStringLiteral("fmsapps")), QVariant(QString()));
            // Siblings of the same name are gathered into a list in document order. Elements that
            // occur once, such as repo, are stored directly, so a reader must be ready for both
            // forms.
            QCOMPARE(c.value(QStringLiteral("applications")).toMap().value(QStringLiteral("app")),
                     QVariant(QVariantList{QStringLiteral("one"), QStringLiteral("two")}));
        }
    }

    void refused_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not xml") << QByteArray("<html><body>oops");
        QTest::newRow("unclosed") << QByteArray("<configuration><repo path='x'>");
        // The entities would expand to just twelve characters, so this document has to be refused
        // whatever its size.
        QTest::newRow("entity expansion") << QByteArray(R"(<?xml version="1.0"?>
<!DOCTYPE lolz [<!ENTITY lol "lol"><!ENTITY lol2 "&lol;&lol;&lol;&lol;">]>
<configuration>&lol2;</configuration>)");
        // One hundred properly closed levels: the text is well formed, so it is the nesting depth
        // that must be refused.
        QTest::newRow("too deep") << QByteArray("<a>").repeated(100) + QByteArray("</a>").repeated(100);
    }
    void refused()
    {
        QFETCH(QByteArray, xml);
        QString error;
        // Both signs of failure are required, so a caller may test either the result or the
        // message.
        QVERIFY(!XmlTree::decode(xml, &error).isValid());
        QVERIFY(!error.isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_XmlTree)
#include "tst_XmlTree.moc"
