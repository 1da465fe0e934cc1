#pragma once

#include "shell/login/ILoginWebView.h"

#include <QObject>
#include <QString>

#include <memory>

/// The login pop-up (400 by 800) over the stage: its web view shows the server's login page, and
/// the first page on the login host whose title names a user logs that user in.
class LoginPage : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString location READ location WRITE setLocation NOTIFY locationChanged)
    Q_PROPERTY(bool opened READ isOpen NOTIFY openedChanged)

public:
    static constexpr int WIDTH = 400;
    static constexpr int HEIGHT = 800;
    static inline const QString LOGIN_OK = QStringLiteral("login_ok");
    static inline const QString LOGIN_TITLE = QStringLiteral("Quilo-ورود");
    static inline const QString NEUTRAL_TITLE = QStringLiteral("Quilo");

    using QObject::QObject;
    ~LoginPage() override;

    QString location() const { return m_location; }
    void setLocation(const QString &location);
    bool isOpen() const { return bool(m_view); }

    /// Opens the pop-up with a new web view on location.
    void open();
    /// The close control: the pop-up and its web view go, and nobody is logged in.
    Q_INVOKABLE void close();

    /// True when a finished load of a page at location's origin with that title logs its user in.
    static bool qualifies(const ILoginWebView::PageLoad &load, const QUrl &location);

Q_SIGNALS:
    void locationChanged();
    void openedChanged();
    /// "login_ok": the user's name from the page's title.
    void loginOk(const QString &username);

private:
    void pageLoaded(const ILoginWebView::PageLoad &load);

    QString m_location;
    std::unique_ptr<ILoginWebView> m_view;
    int m_generation = 0;
};
