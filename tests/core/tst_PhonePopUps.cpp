/*
 * Puts a recording layer in the shell's place and checks which calls PhonePopUps passes on to it.
 * Opening hands the content to the layer, which wraps it in a new item; later calls name the
 * content, and PhonePopUps has to find the item that belongs to it. The tests read the layer's
 * log, so a call held back shows as a missing line. init installs a fresh layer and cleanup
 * uninstalls it, so no pop-up or log line passes from one test to the next.
 */
#include "core/seams/PhonePopUps.h"
#include "core/util/Singletons.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

/// A layer that makes a plain item for each pop-up, adopts the content and records the calls.
struct RecordingLayer : IPhonePopUpLayer
{
    QStringList calls;
    bool refuse = false;
    // Owns the pop-ups. Entries are not removed one by one, so a pop-up's index serves as its
    // number in the log.
    std::vector<std::unique_ptr<QQuickItem>> popUps;

    QQuickItem *open(QQuickItem *content, const QString &skin, const QSizeF &size) override
    {
        // Logged before the refusal, so a refused request still leaves a line.
        calls << u"open %1 %2x%3"_s.arg(skin).arg(size.width()).arg(size.height());
        if (refuse)
            return nullptr;
        popUps.push_back(std::make_unique<QQuickItem>());
        // The content becomes both the QObject child and the visual child, so deleting the pop-up
        // deletes the content too.
        content->setParent(popUps.back().get());
        content->setParentItem(popUps.back().get());
        return popUps.back().get();
    }
    void close(QQuickItem *popUp) override { calls << u"close %1"_s.arg(indexOf(popUp)); }
    void remove(QQuickItem *popUp) override { calls << u"remove %1"_s.arg(indexOf(popUp)); }
    int indexOf(QQuickItem *popUp) const
    {
        for (size_t i = 0; i < popUps.size(); ++i)
            if (popUps[i].get() == popUp)
                return int(i);
        return -1;
    }
};

} // namespace

/// The areas' way to the shell's phone pop-ups: opening through the installed layer, closing and
/// removing the pop-up that holds a content, the opened report, and what happens without a layer
/// or once the content has gone.
class tst_PhonePopUps : public QObject
{
    Q_OBJECT
    RecordingLayer m_layer;

private Q_SLOTS:
    void init()
    {
        m_layer = {};
        PhonePopUps::install(&m_layer);
    }
    void cleanup()
    {
        // Uninstalled first, so that PhonePopUps no longer has the layer while the pop-ups are
        // deleted.
        PhonePopUps::install(nullptr);
        m_layer.popUps.clear();
        Singletons::releaseAll();
    }

    void closeAndRemoveReachTheContentsPopUp()
    {
        PhonePopUps *popUps = PhonePopUps::getInstance();
        auto *first = new QQuickItem;
        auto *second = new QQuickItem;
        QVERIFY(popUps->open(first, u"AlertSkin"_s, 500, 400));
        QVERIFY(popUps->open(second, u"AlertSkinGlobal"_s, 600, 400));
        popUps->close(second);
        popUps->remove(first);
        // Numbers follow the order of opening, so "close 1" and "remove 0" prove that each content
        // was matched to its own pop-up.
        QCOMPARE(m_layer.calls, (QStringList{u"open AlertSkin 500x400"_s, u"open AlertSkinGlobal 600x400"_s,
                                             u"close 1"_s, u"remove 0"_s}));
    }

    void openedIsReportedForItsContentOnly()
    {
        PhonePopUps *popUps = PhonePopUps::getInstance();
        QSignalSpy opened(popUps, &PhonePopUps::opened);
        auto *content = new QQuickItem;
        QQuickItem stranger;
        QVERIFY(popUps->open(content, u"AlertSkin"_s, 500, 400));
        // A successful open is a request under way: isOpen turns true once reportOpened names this
        // content.
        QVERIFY(!popUps->isOpen(content));
        popUps->reportOpened(&stranger);
        QCOMPARE(opened.count(), 0);
        popUps->reportOpened(content);
        QCOMPARE(opened.count(), 1);
        QCOMPARE(opened.at(0).at(0).value<QQuickItem *>(), content);
        QVERIFY(popUps->isOpen(content));
    }

    void contentThatWentIsForgotten()
    {
        PhonePopUps *popUps = PhonePopUps::getInstance();
        auto *content = new QQuickItem;
        QVERIFY(popUps->open(content, u"AlertSkin"_s, 500, 400));
        popUps->reportOpened(content);
        // Clearing the list deletes the content as a child of its pop-up. The calls below must
        // then find nothing, which leaves the log at the one open line.
        m_layer.popUps.clear(); // the pop-up leaves with its content
        QVERIFY(!popUps->isOpen(content));
        popUps->close(content);
        popUps->remove(content);
        QCOMPARE(m_layer.calls.size(), 1);
    }

    void withoutALayerOrWhenItRefusesNothingOpens()
    {
        PhonePopUps *popUps = PhonePopUps::getInstance();
        // May live on the stack, since a refusing layer adopts nothing; a layer that took it would
        // try to delete it as its child.
        QQuickItem content;
        m_layer.refuse = true;
        QVERIFY(!popUps->open(&content, u"AlertSkin"_s, 500, 400));
        QVERIFY(!popUps->isOpen(&content));
        popUps->close(&content);
        // The refused open is logged but the close is not, as no pop-up was kept for the content.
        QCOMPARE(m_layer.calls, QStringList{u"open AlertSkin 500x400"_s});

        PhonePopUps::install(nullptr);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"no phone pop-up layer"_s));
        QVERIFY(!popUps->open(&content, u"AlertSkin"_s, 500, 400));
        QVERIFY(!popUps->open(nullptr, u"AlertSkin"_s, 500, 400));
        QCOMPARE(content.parent(), nullptr);
    }
};

QTEST_GUILESS_MAIN(tst_PhonePopUps)
#include "tst_PhonePopUps.moc"
