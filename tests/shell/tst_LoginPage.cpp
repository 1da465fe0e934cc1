/*
 * Drives the login pop-up with a fake web view instead of a browser. The installed factory hands
 * out a FakeWebView, which stores the load handler, and the test calls that handler to play the
 * end of a page load. A login counts only if the load succeeded, the page has the scheme, host and
 * port of the set location, and the title is a user's name rather than one of the form's own
 * titles. The list of live views shows when the pop-up has let go of its view.
 */
#include "core/framework/LoginToken.h"
#include "shell/login/LoginPage.h"

#include <QSignalSpy>
#include <QTest>

namespace {

/// Records what the pop-up loads; the test plays the page loads.
class FakeWebView : public ILoginWebView
{
public:
    // Each view enters itself here and leaves on destruction, so the size of the list is the
    // number of views the pop-up holds.
    explicit FakeWebView(QList<FakeWebView *> *live) : m_live(live) { live->append(this); }
    ~FakeWebView() override { m_live->removeOne(this); }
    void load(const QUrl &location, LoadHandler onLoad) override
    {
        loaded = location;
        // Only stored: no load ends until the test calls finish(), so it chooses the moment and
        // the outcome.
        handler = std::move(onLoad);
    }
    void finish(bool ok, const QString &url, const QString &title, const QString &launch = QString())
    {
        // A successful login destroys this view before the handler returns, as the empty list in
        // titles() shows, so no member may be used after this call.
        handler(PageLoad{ok, QUrl(url), title, launch});
    }
    QUrl loaded;
    LoadHandler handler;

private:
    QList<FakeWebView *> *m_live;
};

const QString kLocation = QStringLiteral("http://127.0.0.1:8080/Quilo/login.jsp?dest=app");

} // namespace

class tst_LoginPage : public QObject
{
    Q_OBJECT

    QList<FakeWebView *> m_views;

private Q_SLOTS:
    void init()
    {
        // This has to be in place before a page opens, since open() asks the factory for its view.
        LoginWebViewFactory::install([this] { return new FakeWebView(&m_views); });
    }
    void cleanup()
    {
        LoginWebViewFactory::install({});
        // The token is kept outside any page, so it would otherwise carry over into the next test.
        LoginToken::clear();
    }

    void titles_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("logsIn");

        // This address lacks the query of the set location and still logs in, so the query is not
        // compared.
        QTest::newRow("user page") << true << QStringLiteral("http://127.0.0.1:8080/Quilo/login.jsp")
                                   << QStringLiteral("student1") << true;
        QTest::newRow("login form") << true << kLocation << QStringLiteral("Quilo-ورود") << false;
        // The address and the load are fine in this row; the title alone must prevent the login.
        QTest::newRow("neutral page") << true << kLocation << QStringLiteral("Quilo") << false;
        QTest::newRow("no title") << true << kLocation << QString() << false;
        QTest::newRow("failed load") << false << kLocation << QStringLiteral("student1") << false;
        QTest::newRow("other host") << true << QStringLiteral("http://evil.example/x") << QStringLiteral("admin")
                                    << false;
        // The host is right and only the port tells this server apart, so comparing hosts alone
        // would log "admin" in.
        QTest::newRow("other port") << true << QStringLiteral("http://127.0.0.1:9090/") << QStringLiteral("admin")
                                    << false;
        QTest::newRow("other scheme") << true << QStringLiteral("https://127.0.0.1:8080/") << QStringLiteral("admin")
                                      << false;
    }
    void titles()
    {
        QFETCH(bool, ok);
        QFETCH(QString, url);
        QFETCH(QString, title);
        QFETCH(bool, logsIn);

        LoginPage page;
        QSignalSpy spy(&page, &LoginPage::loginOk);
        page.setLocation(kLocation);
        page.open();
        QCOMPARE(m_views.size(), 1);
        QCOMPARE(m_views.first()->loaded, QUrl(kLocation));
        m_views.first()->finish(ok, url, title);
        QCOMPARE(spy.count(), logsIn ? 1 : 0);
        // Without a login the pop-up stays open and keeps its view, so the user can go on in the
        // same page.
        QCOMPARE(page.isOpen(), !logsIn);
        QCOMPARE(m_views.size(), logsIn ? 0 : 1);
        if (logsIn)
            QCOMPARE(spy.first().first().toString(), title);
    }

    void tokenFromThePageIsKeptForTheLoginHost()
    {
        LoginPage page;
        page.setLocation(kLocation);
        page.open();
        m_views.first()->finish(true, kLocation, QStringLiteral("student1"),
                                QStringLiteral("username=student1 logintoken=abc123DEF"));
        QCOMPARE(LoginToken::token(), QStringLiteral("abc123DEF"));
        // Only scheme, host and port are kept; the path and the query of the page are dropped.
        QCOMPARE(LoginToken::webHost(), QUrl(QStringLiteral("http://127.0.0.1:8080/")));
    }

    void closingAbandonsAndReopenMakesANewView()
    {
        LoginPage page;
        QSignalSpy spy(&page, &LoginPage::loginOk);
        page.setLocation(kLocation);
        page.open();
        // Copied before closing, because close() destroys the view together with its stored
        // handler.
        ILoginWebView::LoadHandler stale = m_views.first()->handler;
        page.close();
        QVERIFY(m_views.isEmpty());
        QVERIFY(!page.isOpen());
        // A load that the closed view reported late logs nobody in.
        stale(ILoginWebView::PageLoad{true, QUrl(kLocation), QStringLiteral("student1"), QString()});
        QCOMPARE(spy.count(), 0);

        // Only the port differs from the first location. If the reopened page still compared with
        // the old one, this load would be refused and the count would stay 0.
        const QString second = QStringLiteral("http://127.0.0.1:8081/Quilo/login.jsp?dest=app");
        page.setLocation(second);
        page.open();
        QCOMPARE(m_views.size(), 1);
        QCOMPARE(m_views.first()->loaded, QUrl(second));
        m_views.first()->finish(true, second, QStringLiteral("teacher"));
        QCOMPARE(spy.count(), 1);
    }
};

QTEST_GUILESS_MAIN(tst_LoginPage)
#include "tst_LoginPage.moc"
