#pragma once

#include <QColor>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QAbstractAnimation;
class QQmlComponent;
class QQuickWindow;

/// The base of the phone's modal dialogs: a skinnable container that puts itself into the
/// application's pop-up layer, tells its skin whether it is open ("normal", "closed",
/// "disabled"), reports "open" and "close" once the skin has finished changing state, and keeps
/// itself clear of the soft keyboard by moving up and, where that is not enough, growing shorter.
/// Its children go into the skin's contentGroup.
class mySkinablePopUp : public QQuickItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(MySkinablePopUp)
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY isOpenChanged)
    Q_PROPERTY(bool resizeForSoftKeyboard READ resizeForSoftKeyboard WRITE setResizeForSoftKeyboard NOTIFY
                   resizeForSoftKeyboardChanged)
    Q_PROPERTY(bool moveForSoftKeyboard READ moveForSoftKeyboard WRITE setMoveForSoftKeyboard NOTIFY
                   moveForSoftKeyboardChanged)
    Q_PROPERTY(qreal softKeyboardEffectMarginTop MEMBER m_marginTop NOTIFY softKeyboardEffectMarginsChanged)
    Q_PROPERTY(qreal softKeyboardEffectMarginBottom MEMBER m_marginBottom NOTIFY softKeyboardEffectMarginsChanged)
    /// How long a keyboard-hidden report that the user did not cause is held before it is applied.
    Q_PROPERTY(int softKeyboardEffectPendingEffectDelay MEMBER m_pendingEffectDelayMs NOTIFY
                   softKeyboardEffectPendingEffectDelayChanged)
    /// Milliseconds of a keyboard move; 0 makes every placement jump.
    Q_PROPERTY(int softKeyboardEffectDuration MEMBER m_effectDurationMs NOTIFY softKeyboardEffectDurationChanged)
    Q_PROPERTY(bool isSoftKeyboardEffectActive READ isSoftKeyboardEffectActive NOTIFY isSoftKeyboardEffectActiveChanged)
    /// The least height the keyboard placement leaves, and the most the pop-up measures itself.
    Q_PROPERTY(qreal minHeight MEMBER m_minHeight NOTIFY minHeightChanged)
    Q_PROPERTY(qreal maxHeight MEMBER m_maxHeight NOTIFY maxHeightChanged)
    /// The skin, made once with the pop-up as its hostComponent; set before the pop-up opens.
    Q_PROPERTY(QQmlComponent *skin READ skin WRITE setSkin NOTIFY skinChanged)
    Q_PROPERTY(QQuickItem *skinItem READ skinItem NOTIFY skinChanged)
    /// The state the pop-up asks of its skin.
    Q_PROPERTY(QString skinState READ skinState NOTIFY skinStateChanged)
    /// The fill the skin gives the pop-up's background.
    Q_PROPERTY(QColor backgroundColor MEMBER m_backgroundColor NOTIFY backgroundColorChanged)
    Q_PROPERTY(QQmlListProperty<QObject> content READ content)
    Q_CLASSINFO("DefaultProperty", "content")

public:
    static constexpr int DEFAULT_EFFECT_DURATION_MS = 150;

    explicit mySkinablePopUp(QQuickItem *parent = nullptr);
    ~mySkinablePopUp() override;

    bool isOpen() const { return m_isOpen; }
    bool resizeForSoftKeyboard() const { return m_resizeForSoftKeyboard; }
    void setResizeForSoftKeyboard(bool on);
    bool moveForSoftKeyboard() const { return m_moveForSoftKeyboard; }
    void setMoveForSoftKeyboard(bool on);
    bool isSoftKeyboardEffectActive() const { return m_effectActive; }
    QQmlComponent *skin() const { return m_skin; }
    void setSkin(QQmlComponent *skin);
    QQuickItem *skinItem() const { return m_skinItem; }
    QString skinState() const;
    QQmlListProperty<QObject> content();
    /// The group that holds the pop-up's children: the skin's contentGroup, else the pop-up.
    QQuickItem *contentGroup() const;
    /// Whether the pop-up stands in the pop-up layer now.
    bool isInPopUpLayer() const { return m_inLayer; }

    /// Opens the pop-up over owner (the application's window content when none); nothing while it
    /// is open.
    Q_INVOKABLE void open(QQuickItem *owner = nullptr, bool modal = false);
    /// Closes it through the skin's "closed" state; commit and data travel in closed().
    Q_INVOKABLE void close(bool commit = false, const QVariant &data = QVariant());
    /// Takes the pop-up off the screen at once: no closing state, no closed(), and it still counts
    /// as open. Every opener makes a new pop-up each time, and deletes this one on removed().
    Q_INVOKABLE void removeFromPopUpLayer();

    /// Places the pop-up for the keyboard; snapPosition jumps instead of moving.
    Q_INVOKABLE void updateSoftKeyboardEffect(bool snapPosition);
    /// Builds the keyboard move to targetY and targetHeight; none when both are where they are.
    QAbstractAnimation *createSoftKeyboardEffect(qreal targetY, qreal targetHeight);
    /// Clears the sizes the placement set without their being explicit, so the pop-up measures
    /// itself again.
    void softKeyboardEffectResetExplicitSize();

    /// The press and release tracking, and the orientation and application-size reports; the
    /// keyboard reports come from the installed keyboard. Public for the phone widgets' use.
    void keyboardShown(bool userCaused);
    void keyboardHidden(bool userCaused);
    void pressChanged(bool held);
    void applicationResized();

Q_SIGNALS:
    void isOpenChanged();
    void resizeForSoftKeyboardChanged();
    void moveForSoftKeyboardChanged();
    void softKeyboardEffectMarginsChanged();
    void softKeyboardEffectPendingEffectDelayChanged();
    void softKeyboardEffectDurationChanged();
    void isSoftKeyboardEffectActiveChanged();
    void minHeightChanged();
    void maxHeightChanged();
    void skinChanged();
    void skinStateChanged();
    void backgroundColorChanged();
    /// The pop-up has opened and its skin shows it; commit is false and data none.
    void opened(bool commit, const QVariant &data);
    /// The pop-up has closed through close().
    void closed(bool commit, const QVariant &data);
    /// The pop-up was taken out of the pop-up layer directly.
    void removed();

protected:
    /// Called each time the pop-up enters the pop-up layer, right after it was centred.
    virtual void updatePopUpPosition() {}
    void componentComplete() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private Q_SLOTS:
    void transitionRunningChanged();

private:
    bool anyTransitionRunning() const;
    enum class Pending
    {
        None,
        Shown,
        Hidden
    };

    void makeSkin();
    void adoptContent();
    void requestSkinState(bool runStep);
    void stateChangeComplete(int generation);
    void openedStep();
    void closingStep();
    void installKeyboardListeners();
    void removeKeyboardListeners();
    void installTrackingListeners();
    void removeTrackingListeners();
    void recordExplicitSize();
    void setEffectActive(bool active);
    void clearPending();
    void applyPending();
    void startEffect();
    void effectEnded();
    void stopEffect();
    void fitSkin();

    static void appendContent(QQmlListProperty<QObject> *list, QObject *object);
    static qsizetype contentCount(QQmlListProperty<QObject> *list);
    static QObject *contentAt(QQmlListProperty<QObject> *list, qsizetype index);

    bool m_isOpen = false;
    bool m_inLayer = false;
    /// The container the pop-up opened over, until it has closed.
    QPointer<QQuickItem> m_owner;
    std::optional<std::pair<bool, QVariant>> m_pendingClose;
    int m_stateGeneration = 0;
    bool m_awaitingStep = false;

    bool m_resizeForSoftKeyboard = true;
    bool m_moveForSoftKeyboard = true;
    qreal m_marginTop = 0;
    qreal m_marginBottom = 0;
    int m_pendingEffectDelayMs = 100;
    int m_effectDurationMs = DEFAULT_EFFECT_DURATION_MS;
    qreal m_minHeight = 0;
    qreal m_maxHeight = qInf();

    std::optional<qreal> m_homeY;
    qreal m_homeHeight = 0;
    bool m_explicitWidth = false;
    bool m_explicitHeight = false;
    bool m_effectActive = false;
    QPointer<QAbstractAnimation> m_effect;
    Pending m_pending = Pending::None;
    int m_pendingTimer = 0;
    bool m_pressHeld = false;
    bool m_screenTurning = false;
    bool m_keyboardListeners = false;
    bool m_trackingListeners = false;
    bool m_explicitSizeListeners = false;
    QPointer<QQuickWindow> m_trackedWindow;
    QList<QMetaObject::Connection> m_keyboardConnections;
    QList<QMetaObject::Connection> m_trackingConnections;

    QColor m_backgroundColor{0x89, 0x89, 0x89};
    QPointer<QQmlComponent> m_skin;
    QPointer<QQuickItem> m_skinItem;
    QList<QPointer<QObject>> m_content;
};
