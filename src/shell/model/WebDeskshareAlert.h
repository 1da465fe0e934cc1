#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <memory>

class IGlobalLanguage;
class QQuickItem;

/// The web edition's desk-share notice: screens are shared and viewed in the desktop edition,
/// which its launch button starts when the browser can. A modal, movable window of 400 by 300
/// over the application; a new notice takes the place of the one shown.
class WebDeskshareAlert : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("opened by WebDeskshareAlert::open")
    Q_PROPERTY(QString message READ message CONSTANT)
    Q_PROPERTY(QString launchLabel READ launchLabel CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString closeLabel READ closeLabel CONSTANT)
    Q_PROPERTY(bool invokeAvailable READ invokeAvailable CONSTANT)
    Q_PROPERTY(bool rightToLeft READ rightToLeft CONSTANT)

public:
    static constexpr int WIDTH = 400;
    static constexpr int HEIGHT = 300;

    /// Opens a notice over the application (or parent), closing the one shown before.
    static WebDeskshareAlert *open(QQuickItem *parent = nullptr);
    /// The notice shown, or none.
    static WebDeskshareAlert *shown();

    explicit WebDeskshareAlert(QObject *parent = nullptr);
    ~WebDeskshareAlert() override;

    QString message() const;
    QString launchLabel() const;
    QString title() const;
    QString closeLabel() const;
    /// Whether the desktop edition can be started from the browser: not from this client.
    bool invokeAvailable() const { return false; }
    bool rightToLeft() const;
    QObject *view() const { return m_view; }

    /// The launch button: asks for the desktop edition's launch; the notice stays.
    Q_INVOKABLE void launch();
    /// Either close button.
    Q_INVOKABLE void close();

private:
    void createView(QQuickItem *parent);
    std::unique_ptr<IGlobalLanguage> globalTexts() const;

    QPointer<QObject> m_view;
};
