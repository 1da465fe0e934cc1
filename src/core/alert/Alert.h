#pragma once

#include "core/alert/IAlertLanguage.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

class QQuickItem;

/// The program's own modal message box: a titled pop-up with a message and up to four buttons.
/// Pressing a button closes the box with that button's flag as the close detail.
class Alert : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("message boxes are made by Alert::show")
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QUrl icon READ icon CONSTANT)
    Q_PROPERTY(uint flags READ flags CONSTANT)
    /// The buttons in their order, each a map with "flag" and "label".
    Q_PROPERTY(QVariantList buttons READ buttons CONSTANT)
    Q_PROPERTY(IAlertLanguage *lang READ lang CONSTANT)
    Q_PROPERTY(bool rightToLeft READ rightToLeft CONSTANT)
    /// "icon_state" when the box has an icon, else "iconless_state".
    Q_PROPERTY(QString viewState READ viewState CONSTANT)
    Q_PROPERTY(int boxWidth READ boxWidth CONSTANT)
    Q_PROPERTY(int boxHeight READ boxHeight CONSTANT)
    Q_PROPERTY(int fontSize READ fontSize CONSTANT)

public:
    static constexpr uint OK = 1;
    static constexpr uint CANCEL = 2;
    static constexpr uint YES = 4;
    static constexpr uint NO = 8;

    static constexpr int WIDTH = 350;
    static constexpr int HEIGHT = 150;
    static constexpr int FONT_SIZE = 16;

    /// Receives the close detail: the flag of the pressed button.
    using CloseHandler = std::function<void(uint detail)>;
    /// Shows a box in place of the QML view (tests record boxes without a window).
    using Presenter = std::function<void(Alert *box)>;

    /// Makes a box, keeps it in instance() and opens it modal, centred over the parent (the
    /// application's top-level window when none is given). The integer has no effect. The labels,
    /// in the order Yes, No, OK, Cancel, replace the table's texts for their own buttons.
    static Alert *show(const QString &message, const QString &title = QString(), uint flags = OK,
                       QQuickItem *parent = nullptr, CloseHandler closeHandler = {}, const QUrl &icon = QUrl(),
                       int reserved = 0, const QString &yesLabel = QString(), const QString &noLabel = QString(),
                       const QString &okLabel = QString(), const QString &cancelLabel = QString());
    /// The box most recently shown, while it exists.
    static Alert *instance();
    /// Installs what shows the boxes in place of the QML view; an empty one restores the view.
    static void setPresenter(Presenter presenter);

    ~Alert() override;

    QString message() const { return m_message; }
    /// Replaces the message of an open box; the view lays it out again.
    void setMessage(const QString &message);
    QString title() const { return m_title; }
    QUrl icon() const { return m_icon; }
    uint flags() const { return m_flags; }
    QVariantList buttons() const { return m_buttons; }
    IAlertLanguage *lang() const { return m_lang.get(); }
    bool rightToLeft() const;
    QString viewState() const;
    int boxWidth() const { return WIDTH; }
    int boxHeight() const { return HEIGHT; }
    int fontSize() const { return FONT_SIZE; }
    /// The QML pop-up showing the box, or none (no window, or a presenter shows it).
    QObject *view() const { return m_view; }
    /// Until a button is pressed or the box is removed.
    bool isOpen() const { return !m_closing && !m_removed; }

    /// A button of the box was pressed: raises the close event with its flag and removes the box.
    /// A flag that is not one of the box's buttons, or a press after the box closed, does nothing.
    Q_INVOKABLE void press(uint flag);
    /// Takes the box down without a close event.
    void remove();

Q_SIGNALS:
    void messageChanged();
    /// The close event; detail is the pressed button's flag.
    void closed(uint detail);

private:
    Alert();
    void buildButtons(const QString &yesLabel, const QString &noLabel, const QString &okLabel,
                      const QString &cancelLabel);
    void createView(QQuickItem *parent);

    std::unique_ptr<IAlertLanguage> m_lang;
    QString m_message;
    QString m_title;
    QUrl m_icon;
    uint m_flags = OK;
    QVariantList m_buttons;
    CloseHandler m_closeHandler;
    QPointer<QObject> m_view;
    bool m_closing = false;
    bool m_removed = false;
};
