#include "WhiteboardFixture.h"
#include "core/platform/RuntimeInfo.h"
#include "core/util/ObjectTranslator.h"
#include "presenter/whiteboard/view/DrawablePanel.h"
#include "presenter/whiteboard/vo/Text.h"
#include "shell/QmlPlugins.h"
#include "support/ShellQmlFixture.h"
#include "widget/model/RichTextDocument.h"
#include "widget/model/RichTextMarkup.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTextDocument>
#include <QtTest>

namespace {

QString flow(const QString &body)
{
    return u"<TextFlow version=\"3.0.0\" whiteSpaceCollapse=\"preserve\" xmlns=\"http://ns.adobe.com/textLayout/2008\">"_s +
           body + u"</TextFlow>"_s;
}

QVariantMap textRecord(int index, const QString &markup, bool isFinal = true)
{
    return {{u"type"_s, 5},        {u"index"_s, index}, {u"id"_s, 77 + index}, {u"startx"_s, 420},
            {u"starty"_s, 120},    {u"endx"_s, 720},    {u"endy"_s, 260},      {u"posStartX"_s, 420},
            {u"posStartY"_s, 120}, {u"posEndX"_s, 720}, {u"posEndY"_s, 260},   {u"isFinal"_s, isFinal},
            {u"text"_s, markup}};
}

void type(QWindow *window, const char *text)
{
    for (const char *c = text; *c; ++c)
        QTest::keyClick(window, *c);
}

QString plainOf(const QString &markup)
{
    QTextDocument document;
    RichTextMarkup::importMarkup(markup, &document);
    return document.toPlainText();
}

} // namespace

/// The text boxes of a page on screen: drawn with the text tool, edited in their rich-text
/// editors by holders, read by everyone else, erased with their editor, and typed on a phone
/// through its pop-up; every edit rewrites the whole shape under its own key.
class tst_TextBoxEditors : public QObject
{
    Q_OBJECT
    std::unique_ptr<WhiteboardFixture> f;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    QQuickItem *m_root = nullptr;
    DrawablePanel *m_panel = nullptr;
    FakeSharedObject *m_page = nullptr;

    void show(bool host = true)
    {
        f = std::make_unique<WhiteboardFixture>(host ? u"teacher"_s : u"student1"_s, host);
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(u"qrc:/qt/qml"_s);
        QQmlComponent component(m_engine.get());
        component.setData(R"(
            import QtQuick
            import Ozo.Whiteboard
            Rectangle {
                width: 800; height: 660; color: "#ffffff"
                DrawablePanel { objectName: "panel"; width: 800; height: 600; controlbarContainer: bar }
                Column { id: bar; objectName: "bottomBar"; y: 610; width: 800 }
            })",
                          QUrl());
        m_root = qobject_cast<QQuickItem *>(component.create());
        QVERIFY2(m_root, qPrintable(component.errorString()));
        m_window = std::make_unique<QQuickWindow>();
        m_window->resize(800, 660);
        m_root->setParentItem(m_window->contentItem());
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_panel = qobject_cast<DrawablePanel *>(findItem(m_root, u"panel"_s));
        QVERIFY(m_panel);
        m_page = f->answerOpen();
        QVERIFY(m_page);
    }

    QQuickItem *editor(int index = 0) const { return m_panel->editorAt(index); }
    RichTextDocument *documentOf(QQuickItem *editor) const
    {
        return qobject_cast<RichTextDocument *>(editor->property("richText").value<QObject *>());
    }
    QVariantMap lastWrite() const
    {
        return m_page->writes.isEmpty() ? QVariantMap() : m_page->writes.last().second.toMap();
    }

private Q_SLOTS:
    void cleanup()
    {
        delete m_root;
        m_root = nullptr;
        m_window.reset();
        m_engine.reset();
        f.reset();
        RuntimeInfo::setVersionText(RuntimeInfo::defaultVersionText());
    }

    void aBoxDrawnWithTheTextToolIsEditedInItsEditor()
    {
        show();
        f->tab()->setSelectedTool(WhiteboardModel::TEXT);
        QTest::mousePress(m_window.get(), Qt::LeftButton, {}, QPoint(100, 100));
        QTest::mouseMove(m_window.get(), QPoint(200, 150));
        QTest::mouseRelease(m_window.get(), Qt::LeftButton, {}, QPoint(380, 240));
        // Written once, final and empty; the tool went back to select and the overlay is off.
        QCOMPARE(m_page->writes.size(), 1);
        QCOMPARE(m_page->writes.first().first, u"shape#0,1,0"_s);
        QCOMPARE(lastWrite().value(u"isFinal"_s).toBool(), true);
        QCOMPARE(lastWrite().value(u"text"_s).toString(), QString());
        QCOMPARE(f->tab()->selectedTool(), int(WhiteboardModel::SELECT));
        QVERIFY(!m_panel->listening());
        QTRY_COMPARE(m_panel->editorCount(), 1);
        QPointer<QQuickItem> box = editor();
        QCOMPARE(QRectF(box->position(), box->size()), QRectF(100, 100, 280, 140));
        QCOMPARE(box->property("editable").toBool(), true);
        QCOMPARE(f->tab()->getPage()->componentsMap().value(0), box.data());
        // The echo rebuilds the record; the box keeps its editor.
        f->echo(m_page);
        QCOMPARE(m_panel->editorCount(), 1);
        QCOMPARE(editor(), box.data());

        clickItem(m_window.get(), box);
        QTRY_VERIFY(box->property("focused").toBool());
        // The formatting bar shows in the bottom bar while the editor has the focus.
        QQuickItem *bar = findItem(m_root, u"bottomBar"_s);
        QTRY_VERIFY(findItem(bar, u"rteBarProper"_s));
        type(m_window.get(), "Hello");
        QTRY_COMPARE(plainOf(lastWrite().value(u"text"_s).toString()), u"Hello"_s);
        QCOMPARE(m_page->writes.last().first, u"shape#0,1,0"_s);
        QCOMPARE(lastWrite().value(u"isFinal"_s).toBool(), true);
        QCOMPARE(lastWrite().value(u"type"_s).toInt(), 5);
        // Every keystroke is one write of the whole record.
        QCOMPARE(m_page->writes.size(), 1 + 5);

        QTest::keyClick(m_window.get(), Qt::Key_A, Qt::ControlModifier);
        QQuickItem *bold = findItem(bar, u"boldBtn"_s);
        QVERIFY(bold);
        clickItem(m_window.get(), bold);
        QTRY_VERIFY(lastWrite().value(u"text"_s).toString().contains(u"fontWeight=\"bold\""_s));
        QVERIFY(box->property("focused").toBool());
        // Another host's box beside it, in Persian, right to left.
        f->report(u"shape#0,1,1"_s,
                  textRecord(1, flow(u"<p direction=\"rtl\"><span fontSize=\"18\" color=\"#1565C0\">"
                                     u"تمرین: نیروی وارد بر جسم را حساب کنید.</span></p>"_s)),
                  m_page);
        QTRY_COMPARE(m_panel->editorCount(), 2);
        saveArtifact(m_window.get(), u"whiteboard-textbox-fa.png"_s);
    }

    void othersSeeWhitelistedMarkupReadOnly()
    {
        show(false);
        const QString markup = flow(u"<p><span color=\"#C62828\">سلام <a href=\"javascript:x()\">دنیا</a></span>"
                                    u"<img source=\"http://example.invalid/x.png\"/></p>"_s);
        f->report(u"shape#0,1,3"_s, textRecord(3, markup), m_page);
        QTRY_COMPARE(m_panel->editorCount(), 1);
        QQuickItem *box = editor(3);
        QVERIFY(box);
        QCOMPARE(box->property("editable").toBool(), false);
        RichTextDocument *document = documentOf(box);
        QCOMPARE(document->plainText(), u"سلام دنیا"_s);
        QVERIFY(!document->markup().contains(u"href"_s));
        QVERIFY(!document->markup().contains(u"img"_s));
        // With the select tool the pointer reaches the editor; typing there changes nothing.
        f->tab()->setSelectedTool(WhiteboardModel::SELECT);
        QVERIFY(!m_panel->listening());
        clickItem(m_window.get(), box);
        type(m_window.get(), "x");
        QVERIFY(m_page->writes.isEmpty());

        // A box still being dragged by its author shows its outline and gets no editor.
        f->report(u"shape#0,1,4"_s, textRecord(4, QString(), false), m_page);
        QCOMPARE(m_panel->editorCount(), 1);
        // A new text for the box replaces what the editor shows.
        f->report(u"shape#0,1,3"_s, textRecord(3, flow(u"<p><span>تازه</span></p>"_s)), m_page);
        QCOMPARE(editor(3), box);
        QCOMPARE(document->plainText(), u"تازه"_s);
    }

    void erasingABoxTakesItsEditorAway()
    {
        show();
        f->report(u"shape#0,1,0"_s, textRecord(0, flow(u"<p><span>erase me</span></p>"_s)), m_page);
        QTRY_COMPARE(m_panel->editorCount(), 1);
        QPointer<QQuickItem> box = editor();
        f->tab()->setSelectedTool(WhiteboardModel::ERASER);
        QVERIFY(m_panel->listening());
        // The click lands on the editor; with the overlay on it erases.
        QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, QPoint(570, 190));
        QCOMPARE(lastWrite().value(u"deleted"_s).toBool(), true);
        QCOMPARE(m_panel->editorCount(), 0);
        QTRY_VERIFY(!box);
        QVERIFY(!f->tab()->getPage()->componentsMap().contains(0));
        // The erased record coming back gives it no new editor.
        f->echo(m_page);
        QCOMPARE(m_panel->editorCount(), 0);
    }

    void aTextTooLongToShareIsNotWritten()
    {
        show();
        f->report(u"shape#0,1,0"_s, textRecord(0, flow(u"<p><span>short</span></p>"_s)), m_page);
        QTRY_COMPARE(m_panel->editorCount(), 1);
        RichTextDocument *document = documentOf(editor());
        document->applyPlainText(QString(140 * 1024, QLatin1Char('w')));
        QVERIFY(m_page->writes.isEmpty());
        QCOMPARE(document->plainText(), u"short"_s);
    }

    void aPageChangeRebuildsTheEditors()
    {
        show();
        f->report(u"shape#0,1,0"_s, textRecord(0, flow(u"<p><span>صفحه یک</span></p>"_s)), m_page);
        QTRY_COMPARE(m_panel->editorCount(), 1);
        QPointer<QQuickItem> before = editor();
        f->tab()->setCurrentPageIndex(2);
        FakeSharedObject *second = f->answerOpen();
        QCOMPARE(second->name(), u"C1_1_D_whiteboard_page_0_2"_s);
        QCOMPARE(m_panel->editorCount(), 0);
        QTRY_VERIFY(!before);
        QVERIFY(f->tab()->getPage(1)->componentsMap().isEmpty());
        // Back on the first page its object opens again and reports its keys anew.
        f->tab()->setCurrentPageIndex(1);
        FakeSharedObject *first = f->answerOpen();
        f->report(u"shape#0,1,0"_s, textRecord(0, flow(u"<p><span>صفحه یک</span></p>"_s)), first);
        QTRY_COMPARE(m_panel->editorCount(), 1);
        QCOMPARE(documentOf(editor())->plainText(), u"صفحه یک"_s);
        QCOMPARE(f->tab()->getPage(1)->componentsMap().value(0), editor());
    }

    void aPhoneTypesThroughItsPopUp()
    {
        RuntimeInfo::setVersionText(u"AND 13"_s);
        show();
        f->report(u"shape#0,1,0"_s, textRecord(0, flow(u"<p><span fontWeight=\"bold\">قبلی</span></p>"_s)), m_page);
        QTRY_COMPARE(m_panel->editorCount(), 1);
        QQuickItem *box = editor();
        f->tab()->setSelectedTool(WhiteboardModel::SELECT);
        clickItem(m_window.get(), box);
        QQuickItem *area = nullptr;
        QTRY_VERIFY((area = findItem(m_window->contentItem(), u"myTA"_s)));
        QCOMPARE(area->property("text").toString(), u"قبلی"_s);
        area->setProperty("text", u"a<b & c"_s);
        QTRY_VERIFY(!m_page->writes.isEmpty());
        const QString text = lastWrite().value(u"text"_s).toString();
        // The phone's own template: one right-to-left paragraph, one span of size 16.
        QCOMPARE(text, DrawablePanel::phoneMarkup(u"a<b & c"_s));
        QVERIFY(text.contains(u"direction=\"rtl\""_s));
        QVERIFY(text.contains(u"fontFamily=\"BBCNassim\""_s));
        QVERIFY(text.contains(u"fontSize=\"16\""_s));
        QVERIFY(text.contains(u"a&lt;b &amp; c"_s));
        QCOMPARE(plainOf(text), u"a<b & c"_s);
        QCOMPARE(documentOf(box)->markup(), RichTextMarkup::sanitize(text));
        area->setProperty("text", u"سلام، این متن از گوشی است"_s);
        QTRY_COMPARE(plainOf(lastWrite().value(u"text"_s).toString()), u"سلام، این متن از گوشی است"_s);
        clickItem(m_window.get(), findItem(m_window->contentItem(), u"inputDialogClose"_s));
        QTRY_VERIFY(!findItem(m_window->contentItem(), u"myTA"_s));
        QCOMPARE(documentOf(box)->plainText(), u"سلام، این متن از گوشی است"_s);
        saveArtifact(m_window.get(), u"whiteboard-textbox-phone-fa.png"_s);
    }
};

QTEST_MAIN(tst_TextBoxEditors)
#include "tst_TextBoxEditors.moc"
