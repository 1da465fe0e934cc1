#include "core/util/HashMap.h"

#include <QtTest>

#include <algorithm>

namespace {

QVariant objectKey(QObject *o)
{
    return QVariant::fromValue(o);
}

QStringList sortedTexts(const QVariantList &list)
{
    QStringList texts;
    for (const QVariant &v : list)
        texts.append(v.toString());
    std::sort(texts.begin(), texts.end());
    return texts;
}

} // namespace

class tst_HashMap : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void putReplacesAndRemoveOfAbsentKeyChangesNothing()
    {
        HashMap map;
        QVERIFY(map.isEmpty());
        map.put(QStringLiteral("bob"), 1);
        map.put(QStringLiteral("bob"), 2);
        QCOMPARE(map.size(), 1);
        QCOMPARE(map.getValue(QStringLiteral("bob")), QVariant(2));

        map.remove(QStringLiteral("alice"));
        QCOMPARE(map.size(), 1);
        map.remove(QStringLiteral("bob"));
        QVERIFY(map.isEmpty());
        QVERIFY(!map.getValue(QStringLiteral("bob")).isValid());

        map.putAll({{QStringLiteral("a"), 1}, {QStringLiteral("b"), 2}});
        map.putEntry(HashMapEntry(QStringLiteral("c"), 3));
        QCOMPARE(sortedTexts(map.getKeys()),
                 (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
        QCOMPARE(sortedTexts(map.getValues()),
                 (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    }

    void numberKeysMatchByValue()
    {
        HashMap map;
        map.put(3, QStringLiteral("page"));
        QVERIFY(map.containsKey(3.0));
        QVERIFY(map.containsKey(qint64(3)));
        map.put(0.0, QStringLiteral("zero"));
        QVERIFY(map.containsKey(-0.0));
        QCOMPARE(map.size(), 2);
    }

    // reset empties the values but keeps every key; clear drops the keys.
    void resetKeepsKeysClearDropsThem()
    {
        HashMap map;
        map.put(QStringLiteral("a"), true);
        map.put(QStringLiteral("b"), false);
        map.put(QStringLiteral("c"), 7);

        map.reset();
        QCOMPARE(map.size(), 3);
        for (const QString &k : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}) {
            QVERIFY(map.containsKey(k));
            QVERIFY(!map.getValue(k).isValid());
        }

        map.put(QStringLiteral("a"), 1);
        map.put(QStringLiteral("b"), 2);
        map.resetAllExcept(QStringLiteral("b"));
        QVERIFY(!map.getValue(QStringLiteral("a")).isValid());
        QCOMPARE(map.getValue(QStringLiteral("b")), QVariant(2));
        QCOMPARE(map.size(), 3);

        map.clearAllExcept(QStringLiteral("a"));
        QCOMPARE(map.getKeys(), QVariantList{QStringLiteral("a")});

        map.clear();
        QCOMPARE(map.size(), 0);
        QVERIFY(!map.containsKey(QStringLiteral("a")));
    }

    // Values compare loosely, so a number finds its text and back.
    void looseValueEquality_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QVariant>("sought");
        QTest::addColumn<bool>("found");
        QTest::newRow("number finds its text") << QVariant(1) << QVariant(QStringLiteral("1")) << true;
        QTest::newRow("text finds its number") << QVariant(QStringLiteral("2")) << QVariant(2.0) << true;
        QTest::newRow("int finds double") << QVariant(5) << QVariant(5.0) << true;
        QTest::newRow("same text") << QVariant(QStringLiteral("x")) << QVariant(QStringLiteral("x")) << true;
        QTest::newRow("other number") << QVariant(1) << QVariant(2) << false;
        QTest::newRow("other text") << QVariant(QStringLiteral("x")) << QVariant(QStringLiteral("y")) << false;
    }
    void looseValueEquality()
    {
        QFETCH(QVariant, stored);
        QFETCH(QVariant, sought);
        QFETCH(bool, found);
        HashMap map;
        map.put(QStringLiteral("k"), stored);
        QCOMPARE(map.containsValue(sought), found);
        QCOMPARE(map.getKey(sought), found ? QVariant(QStringLiteral("k")) : QVariant());
    }

    void getKeyOfSharedValueGivesOneOfItsKeys()
    {
        HashMap map;
        map.put(QStringLiteral("a"), 9);
        map.put(QStringLiteral("b"), 9);
        map.put(QStringLiteral("c"), 1);
        const QString key = map.getKey(9).toString();
        QVERIFY2(key == QLatin1String("a") || key == QLatin1String("b"), qPrintable(key));
        QVERIFY(!map.getKey(42).isValid());
    }

    void entriesAreSnapshots()
    {
        HashMap map;
        map.put(QStringLiteral("a"), 1);
        QList<HashMapEntry> entries = map.getEntries();
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.first().key(), QVariant(QStringLiteral("a")));
        QCOMPARE(entries.first().value(), QVariant(1));
        entries.first().setValue(2);
        map.put(QStringLiteral("a"), 3);
        QCOMPARE(entries.first().value(), QVariant(2));
        QCOMPARE(map.getValue(QStringLiteral("a")), QVariant(3));
    }

    // Objects match by identity, and a destroyed key's entry is gone rather than dangling (a new
    // object at the same address must not inherit it).
    void objectKeysAreWeakAndByIdentity()
    {
        HashMap map;
        auto *first = new QObject;
        QObject second;
        first->setObjectName(QStringLiteral("same"));
        second.setObjectName(QStringLiteral("same"));
        map.put(objectKey(first), 1);
        map.put(objectKey(&second), 2);
        QCOMPARE(map.size(), 2);
        QCOMPARE(map.getValue(objectKey(&second)), QVariant(2));
        QCOMPARE(map.getKey(1), objectKey(first));

        delete first;
        QCOMPARE(map.size(), 1);
        QVERIFY(!map.containsValue(1));

        auto *next = new QObject;
        QVERIFY(!map.containsKey(objectKey(next)));
        map.put(objectKey(next), 3);
        map.remove(objectKey(next));
        delete next; // its watch was dropped with the entry
        QCOMPARE(map.size(), 1);

        // A derived pointer is the same key as its QObject pointer.
        auto *timer = new QTimer;
        map.put(QVariant::fromValue(timer), 4);
        QVERIFY(map.containsKey(objectKey(timer)));
        delete timer;
        QCOMPARE(map.size(), 1);
    }
};

QTEST_GUILESS_MAIN(tst_HashMap)
#include "tst_HashMap.moc"
