#include "shell/login/LoginPage.h"

#include "core/framework/LoginToken.h"
#include "core/util/HookSlot.h"
#include "shell/ShellLogging.h"

#include <QPointer>
#include <QRegularExpression>

namespace {
LoginWebViewFactory::Maker &maker()
{
    static HookSlot<LoginWebViewFactory::Maker> m;
    return m.value();
}
} // namespace

void LoginWebViewFactory::install(Maker m)
{
    maker() = std::move(m);
}

ILoginWebView *LoginWebViewFactory::make()
{
    return maker() ? maker()() : nullptr;
}

LoginPage::~LoginPage() = default;

void LoginPage::setLocation(const QString &location)
{
    if (m_location == location)
        return;
    m_location = location;
    Q_EMIT locationChanged();
}

bool LoginPage::qualifies(const ILoginWebView::PageLoad &load, const QUrl &location)
{
    // A title counts only on a page that loaded from the login host itself, so a page elsewhere
    // (a link followed, a redirect away) cannot name the user.
    if (!load.ok || load.url.scheme() != location.scheme() || load.url.host() != location.host() ||
        load.url.port(-1) != location.port(-1))
        return false;
    const QString title = load.title;
    return !title.isEmpty() && title != LOGIN_TITLE && title != NEUTRAL_TITLE;
}

void LoginPage::open()
{
    m_view.reset(LoginWebViewFactory::make());
    if (!m_view) {
        qCWarning(lcShellView) << "no web view for the login page";
        return;
    }
    Q_EMIT openedChanged();
    const int generation = ++m_generation;
    QPointer<LoginPage> self(this);
    m_view->load(QUrl(m_location), [self, generation](const ILoginWebView::PageLoad &load) {
        if (self && self->m_view && generation == self->m_generation)
            self->pageLoaded(load);
    });
    m_view->setCloseHandler([self, generation] {
        if (self && generation == self->m_generation)
            self->close();
    });
}

void LoginPage::close()
{
    if (!m_view)
        return;
    ++m_generation;
    m_view.reset();
    Q_EMIT openedChanged();
}

void LoginPage::pageLoaded(const ILoginWebView::PageLoad &load)
{
    const QUrl location(m_location);
    if (!qualifies(load, location))
        return;
    // The page shows the launch parameters with the login token; the token is kept for the
    // login host alone and never logged.
    static const QRegularExpression tokenWord(QStringLiteral("(?:^|\\s)%1=(\\S+)").arg(LoginToken::PARAMETER));
    const QRegularExpressionMatch m = tokenWord.match(load.launchText);
    if (m.hasMatch()) {
        QUrl host;
        host.setScheme(location.scheme());
        host.setHost(location.host());
        host.setPort(location.port(-1));
        if (!LoginToken::set(m.captured(1), host))
            qCWarning(lcShellView) << "the login page's token was refused";
    }
    const QString username = load.title;
    close();
    Q_EMIT loginOk(username);
}
