#pragma once

#include <QString>
#include <QUrl>

#include <functional>

/// The embedded web view of the login pop-up, placed over the whole stage. After each page load
/// it reports whether the load succeeded, the page's address, its title and the launch text the
/// page shows after a login (empty when it shows none). The real one is Qt WebEngine; tests use a fake.
class ILoginWebView
{
public:
    struct PageLoad
    {
        bool ok = false;
        QUrl url;
        QString title;
        QString launchText;
    };
    using LoadHandler = std::function<void(const PageLoad &)>;
    using CloseHandler = std::function<void()>;

    virtual ~ILoginWebView() = default;
    virtual void load(const QUrl &location, LoadHandler onLoad) = 0;
    /// Called when the user closes the pop-up with its close control; a view without one never calls it.
    virtual void setCloseHandler(CloseHandler onClose) { Q_UNUSED(onClose) }
};

/// Makes the web view each time the pop-up opens; the pop-up owns what it makes.
class LoginWebViewFactory
{
public:
    using Maker = std::function<ILoginWebView *()>;
    static void install(Maker maker);
    static ILoginWebView *make();
};
