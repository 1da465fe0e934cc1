/*
 * Checks that an OzoEvent takes a key text apart into prefix and parameters, and that it puts the
 * same kind of key together from a prefix and a list of values. Each test method runs once per row
 * of the method with the same name plus _data, fetching its columns by name. The second test ends
 * by giving the key it built to initByKey, so writer and reader are held to one format. Rows share
 * no state, since the events are local.
 */
#include "core/eventmanager/OzoEvent.h"

#include <QtTest>

class tst_OzoEvent : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initByKey_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QStringList>("params");
        QTest::addColumn<bool>("hasParams");

        // The # alone decides whether there are parameters: with nothing after it the list holds
        // one empty text, while "abc" below has no # and gives an empty list.
        QTest::newRow("no parameters ends in #") << "layout#"
                                                 << "layout#"
                                                 << "layout" << QStringList{QString()} << true;
        QTest::newRow("no # at all") << "abc"
                                     << "abc"
                                     << "abc" << QStringList{} << false;
        // Parameters stop at the second #, so "c,d" is left out of them but stays in the key.
        QTest::newRow("only up to the second #") << "a#b#c,d"
                                                 << "a#b#c,d"
                                                 << "a" << QStringList{QStringLiteral("b")} << true;
        // One leading @ is dropped before the key is stored, so "@@x#1" becomes "@x#1" and the
        // prefix keeps the remaining @.
        QTest::newRow("one @ removed") << "@@x#1"
                                       << "@x#1"
                                       << "@x" << QStringList{QStringLiteral("1")} << true;
        QTest::newRow("transient grant") << "@grant#bob"
                                         << "grant#bob"
                                         << "grant" << QStringList{QStringLiteral("bob")} << true;
        QTest::newRow("three parameters")
            << "shape#0,1,5"
            << "shape#0,1,5"
            << "shape" << QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("5")} << true;
        // Splitting on commas keeps the gaps: ",x," gives three parameters, empty, "x" and empty,
        // so positions do not shift.
        QTest::newRow("empty parameters kept") << "p#,x,"
                                               << "p#,x,"
                                               << "p" << QStringList{QString(), QStringLiteral("x"), QString()} << true;
        QTest::newRow("persian text") << u"owner#علی"_qs << u"owner#علی"_qs << "owner" << QStringList{u"علی"_qs}
                                      << true;
    }

    void initByKey()
    {
        QFETCH(QString, slot);
        QFETCH(QString, key);
        QFETCH(QString, prefix);
        QFETCH(QStringList, params);
        QFETCH(bool, hasParams);

        OzoEvent e;
        QCOMPARE(&e.initByKey(slot, 42), &e);
        QCOMPARE(e.key(), key);
        QCOMPARE(e.prefix(), prefix);
        QStringList got;
        for (const QVariant &p : e.params()) {
            // The type is checked first because toString would turn a number into the same text
            // and hide the difference.
            QCOMPARE(p.typeId(), int(QMetaType::QString));
            got << p.toString();
        }
        QCOMPARE(got, params);
        QCOMPARE(!e.params().isEmpty(), hasParams);
        QCOMPARE(e.value(), QVariant(42));
    }

    void initByPrefixParams_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<QString>("key");

        QTest::newRow("integers") << "shape" << QVariantList{0, 1, 5} << "shape#0,1,5";
        QTest::newRow("no parameters") << "layout" << QVariantList{} << "layout#";
        QTest::newRow("whole doubles in decimal") << "page" << QVariantList{2.0, 10.0} << "page#2,10";
        QTest::newRow("booleans") << "grant" << QVariantList{true, false} << "grant#true,false";
        QTest::newRow("text") << "owner" << QVariantList{QStringLiteral("bob")} << "owner#bob";
    }

    void initByPrefixParams()
    {
        QFETCH(QString, prefix);
        QFETCH(QVariantList, params);
        QFETCH(QString, key);

        OzoEvent e;
        e.initByPrefixParams(prefix, params, QStringLiteral("v"));
        QCOMPARE(e.key(), key);
        QCOMPARE(e.prefix(), prefix);
        QCOMPARE(e.params(), params); // kept unchanged, not turned into texts
        QCOMPARE(e.value(), QVariant(QStringLiteral("v")));

        // Reading the key back gives the same prefix and the parameters as texts.
        OzoEvent back;
        back.initByKey(e.key());
        QCOMPARE(back.prefix(), prefix);
        // An empty list is written as "layout#", which reads back as one empty text, so the counts
        // would be 0 and 1 and cannot be compared.
        if (!params.isEmpty()) {
            QCOMPARE(back.params().size(), params.size());
            for (int i = 0; i < params.size(); ++i)
                QCOMPARE(back.param(i), OzoEvent::paramText(params.at(i)));
        }
    }
};

QTEST_GUILESS_MAIN(tst_OzoEvent)
#include "tst_OzoEvent.moc"
