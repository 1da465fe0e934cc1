#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "core/util/AreaSingleton.h"

class QQmlEngine;
class QJSEngine;
class QQuickItem;

/// The shell's phone pop-up layer as the areas see it: a pop-up opened modal over the whole
/// application and dressed in one of the shell's skins. The shell installs it
/// (PhoneShellHooks::installPopUps); tests install it the same way.
class IPhonePopUpLayer
{
public:
    virtual ~IPhonePopUpLayer() = default;
    /// A new pop-up of at most that size (kept inside the window) wearing the skin ("AlertSkin",
    /// "AlertSkinGlobal") with content in its content group, opened; the pop-up owns content
    /// from then on and is deleted once it has left the screen. None when nothing can be shown.
    virtual QQuickItem *open(QQuickItem *content, const QString &skin, const QSizeF &size) = 0;
    /// Closes it through its skin's closing state.
    virtual void close(QQuickItem *popUp) = 0;
    /// Takes it off the screen at once.
    virtual void remove(QQuickItem *popUp) = 0;
};

/// The areas' way to their phone pop-ups, from C++ and QML:
/// `PhonePopUps.open(dialog, "AlertSkin", 500, 400)`, later `PhonePopUps.close(dialog)`.
/// A pop-up is named by its content.
class PhonePopUps : public QObject, public AreaSingleton<PhonePopUps>
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    friend class AreaSingleton<PhonePopUps>;

public:
    static PhonePopUps *create(QQmlEngine *, QJSEngine *);

    static void install(IPhonePopUpLayer *layer);
    static IPhonePopUpLayer *layer();

    /// Opens content in a pop-up wearing skin; false when no layer is installed or it could not
    /// open (content is then left as it was).
    Q_INVOKABLE bool open(QQuickItem *content, const QString &skin, qreal width, qreal height);
    /// Closes the pop-up that holds content, through its skin; nothing for content in none.
    Q_INVOKABLE void close(QQuickItem *content);
    /// Takes the pop-up that holds content off the screen at once.
    Q_INVOKABLE void remove(QQuickItem *content);
    /// Whether content stands in an open pop-up whose skin shows it.
    Q_INVOKABLE bool isOpen(QQuickItem *content) const;

    /// The layer reports that the pop-up holding content has opened.
    void reportOpened(QQuickItem *content);

Q_SIGNALS:
    /// The pop-up holding content has opened and its skin shows it.
    void opened(QQuickItem *content);

private:
    PhonePopUps();
    ~PhonePopUps() override = default;
    QQuickItem *popUpOf(QQuickItem *content) const;

    QHash<QQuickItem *, QPointer<QQuickItem>> m_popUps;
    QHash<QQuickItem *, bool> m_open;
};
