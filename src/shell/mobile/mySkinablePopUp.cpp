/*
 * Carries a pop-up from open() to its removal from the window's pop-up layer, and shifts it while
 * the soft keyboard is up. Opening and closing take the same path: the flag changes, the skin is
 * asked for a state, and once its transitions have stopped the opening or closing step runs. The
 * opening step starts listening to the keyboard; reports from it, from presses and from window
 * resizes end in one placement routine. That routine works from the position and height remembered
 * before the first shift, so repeated placements do not add up. The closing step leaves the layer
 * first and then has the same routine put the remembered geometry back.
 */
#include "shell/mobile/mySkinablePopUp.h"

#include "core/platform/ISoftKeyboard.h"
#include "core/util/Scheduler.h"
#include "core/view/QuickWindows.h"
#include "shell/ShellLogging.h"
#include "shell/mobile/PopUpLayer.h"
#include "shell/mobile/SoftKeyboardPlacement.h"

#include <QEasingCurve>
#include <QMouseEvent>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlListReference>
#include <QQuickWindow>
#include <QTouchEvent>

#include <cmath>

mySkinablePopUp::mySkinablePopUp(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemIsFocusScope);
    connect(this, &QQuickItem::widthChanged, this, &mySkinablePopUp::fitSkin);
    connect(this, &QQuickItem::heightChanged, this, &mySkinablePopUp::fitSkin);
    // The explicit-size listeners: while the placement is in force, others may size the pop-up.
    const auto sizeSet = [this] {
        // The flag is off while the placement writes the geometry itself, so its own changes are
        // not taken for sizes set from outside.
        if (m_explicitSizeListeners)
            recordExplicitSize();
    };
    connect(this, &QQuickItem::widthChanged, this, sizeSet);
    connect(this, &QQuickItem::heightChanged, this, sizeSet);
}

// Destroying a pop-up that still stands in the layer takes it out quietly: neither closed() nor
// removed() is emitted.
mySkinablePopUp::~mySkinablePopUp()
{
    if (m_pendingTimer)
        Scheduler::instance().stopTimer(m_pendingTimer);
    removeKeyboardListeners();
    removeTrackingListeners();
    if (m_inLayer) {
        if (auto *layer = qobject_cast<PopUpLayer *>(parentItem()))
            layer->removePopUp(this);
    }
}

// Changes no geometry by itself; the next placement reads the new value.
void mySkinablePopUp::setResizeForSoftKeyboard(bool on)
{
    if (m_resizeForSoftKeyboard == on)
        return;
    m_resizeForSoftKeyboard = on;
    Q_EMIT resizeForSoftKeyboardChanged();
}

void mySkinablePopUp::setMoveForSoftKeyboard(bool on)
{
    if (m_moveForSoftKeyboard == on)
        return;
    m_moveForSoftKeyboard = on;
    Q_EMIT moveForSoftKeyboardChanged();
}

// The old skin item goes at once. Before QML has finished creating the pop-up, the new one is left
// to componentComplete(). skinChanged() comes last because myDialog answers it by asking
// contentGroup() for the new parent of its mainGroup.
void mySkinablePopUp::setSkin(QQmlComponent *skin)
{
    if (m_skin == skin)
        return;
    m_skin = skin;
    delete m_skinItem.data();
    if (isComponentComplete())
        makeSkin();
    Q_EMIT skinChanged();
}

// Being disabled outranks open and closed, so a disabled pop-up asks for "disabled" even while it
// opens or closes.
QString mySkinablePopUp::skinState() const
{
    if (!isEnabled())
        return QStringLiteral("disabled");
    return m_isOpen ? QStringLiteral("normal") : QStringLiteral("closed");
}

QQmlListProperty<QObject> mySkinablePopUp::content()
{
    return QQmlListProperty<QObject>(this, nullptr, &mySkinablePopUp::appendContent, &mySkinablePopUp::contentCount,
                                     &mySkinablePopUp::contentAt, nullptr);
}

// Visual children go into the current content group; other objects get the pop-up as owner if they
// have none. Both are remembered, so that adoptContent() can move the visual ones when a skin is
// made later.
void mySkinablePopUp::appendContent(QQmlListProperty<QObject> *list, QObject *object)
{
    auto *self = static_cast<mySkinablePopUp *>(list->object);
    self->m_content << object;
    if (auto *item = qobject_cast<QQuickItem *>(object))
        item->setParentItem(self->contentGroup());
    else if (!object->parent())
        object->setParent(self);
}

qsizetype mySkinablePopUp::contentCount(QQmlListProperty<QObject> *list)
{
    return static_cast<mySkinablePopUp *>(list->object)->m_content.size();
}

// Gives null for an index out of range and for an object that has since been destroyed.
QObject *mySkinablePopUp::contentAt(QQmlListProperty<QObject> *list, qsizetype index)
{
    return static_cast<mySkinablePopUp *>(list->object)->m_content.value(index);
}

// Falls back to the pop-up itself when there is no skin, or when the skin has no contentGroup or a
// null one. Callers can therefore use the result without a null check.
QQuickItem *mySkinablePopUp::contentGroup() const
{
    if (m_skinItem) {
        if (auto *group = m_skinItem->property("contentGroup").value<QQuickItem *>())
            return group;
    }
    return const_cast<mySkinablePopUp *>(this);
}

void mySkinablePopUp::componentComplete()
{
    QQuickItem::componentComplete();
    if (m_skin && !m_skinItem)
        makeSkin();
}

void mySkinablePopUp::makeSkin()
{
    if (!m_skin)
        return;
    // The context is the pop-up's own if QML created it, else the one the skin component was
    // created in, else the engine's root context.
    QQmlContext *context = qmlContext(this);
    if (!context)
        context = m_skin->creationContext();
    if (!context) {
        if (QQmlEngine *engine = qmlEngine(this))
            context = engine->rootContext();
    }
    if (!context) {
        qCWarning(lcShellView) << "no QML context to make the pop-up's skin in";
        return;
    }
    // Creation is split in two so that hostComponent is set before completeCreate() finishes the
    // bindings and runs the completion handlers; a skin may read its host in both.
    QObject *object = m_skin->beginCreate(context);
    auto *item = qobject_cast<QQuickItem *>(object);
    // Covers a failed creation, where object is null and the delete does nothing, and a skin whose
    // root is not a visual item.
    if (!item) {
        qCWarning(lcShellView).noquote() << "the pop-up's skin could not be made:" << m_skin->errorString();
        delete object;
        return;
    }
    // Keeps the QML garbage collector away from the skin; the pop-up owns it as its QObject
    // parent.
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    item->setParent(this);
    item->setParentItem(this);
    // The skin is the pop-up's background: the content of the pop-up goes into it.
    item->setZ(-1);
    if (item->metaObject()->indexOfProperty("hostComponent") >= 0)
        m_skin->setInitialProperties(item, {{QStringLiteral("hostComponent"), QVariant::fromValue(this)}});
    m_skin->completeCreate();
    // The skin starts in "normal"; the pop-up asks for its state when it opens or closes.
    m_skinItem = item;

    // The class behind a QML Transition is not in Qt's public headers, so signal and slot are
    // found by name at run time. Renaming transitionRunningChanged(), or making it a plain method,
    // would break this without a compile error.
    QQmlListReference transitions(item, "transitions");
    for (qsizetype i = 0; i < transitions.count(); ++i) {
        QObject *transition = transitions.at(i);
        const int notify = transition->metaObject()->indexOfSignal("runningChanged()");
        const int slot = metaObject()->indexOfSlot("transitionRunningChanged()");
        if (notify >= 0 && slot >= 0)
            QMetaObject::connect(transition, notify, this, slot);
    }
    connect(item, &QQuickItem::implicitWidthChanged, this, [this] { setImplicitWidth(m_skinItem->implicitWidth()); });
    connect(item, &QQuickItem::implicitHeightChanged, this,
            [this] { setImplicitHeight(m_skinItem->implicitHeight()); });
    // The skin's implicit size becomes the pop-up's, which is what resetWidth() and resetHeight()
    // fall back to. The connections above report later changes, so the first values are copied
    // here.
    setImplicitSize(item->implicitWidth(), item->implicitHeight());
    fitSkin();
    adoptContent();
}

void mySkinablePopUp::adoptContent()
{
    QQuickItem *group = contentGroup();
    for (const QPointer<QObject> &object : std::as_const(m_content)) {
        if (auto *item = qobject_cast<QQuickItem *>(object.data()))
            item->setParentItem(group);
    }
}

void mySkinablePopUp::fitSkin()
{
    if (m_skinItem)
        m_skinItem->setSize(size());
}

bool mySkinablePopUp::anyTransitionRunning() const
{
    if (!m_skinItem)
        return false;
    QQmlListReference transitions(m_skinItem.data(), "transitions");
    for (qsizetype i = 0; i < transitions.count(); ++i) {
        if (transitions.at(i)->property("running").toBool())
            return true;
    }
    return false;
}

// Asks the skin for the current state; runStep says that an opening or closing step is owed once
// the skin is done. The debt is kept across calls, so an enabled change during the opening
// transition does not lose openedStep(). The generation guards against nesting: if a
// skinStateChanged() handler calls close() during request 1, that makes request 2, and the outer
// call's completion for 1 is then ignored.
void mySkinablePopUp::requestSkinState(bool runStep)
{
    const int generation = ++m_stateGeneration;
    m_awaitingStep = m_awaitingStep || runStep;
    Q_EMIT skinStateChanged();
    if (m_skinItem)
        m_skinItem->setState(skinState());
    // A skin without a transition for this change is complete at once, as is no skin at all.
    if (!anyTransitionRunning())
        stateChangeComplete(generation);
}

// Runs at the start as well as the end of a transition, and waits until none of them is running.
void mySkinablePopUp::transitionRunningChanged()
{
    if (!anyTransitionRunning())
        stateChangeComplete(m_stateGeneration);
}

// The step is chosen by m_isOpen at completion, not at the request. When close() comes during the
// opening transition, closingStep() alone runs and opened() is not emitted.
void mySkinablePopUp::stateChangeComplete(int generation)
{
    if (generation != m_stateGeneration || !m_awaitingStep)
        return;
    // Cleared before the step, so a handler of opened() or closed() can request a new one, and a
    // second completion of the same change does nothing.
    m_awaitingStep = false;
    if (m_isOpen)
        openedStep();
    else
        closingStep();
}

void mySkinablePopUp::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    // Refreshes the skin for "disabled" without owing an opening or closing step.
    if (change == ItemEnabledHasChanged)
        requestSkinState(false);
}

void mySkinablePopUp::open(QQuickItem *owner, bool modal)
{
    if (m_isOpen)
        return;
    // Reopening during the closing transition drops the pending commit and data, so closed() is
    // not emitted for that close. The pop-up is still in the layer then and keeps its place.
    m_pendingClose.reset();
    m_owner = owner;
    if (!m_inLayer) {
        // The window is the owner's, else the pop-up's own, else that of the top-level item.
        // Without a layer a warning is logged, but the pop-up still becomes open and asks for its
        // skin state.
        QQuickWindow *window = owner ? owner->window() : nullptr;
        if (!window)
            window = this->window();
        if (!window) {
            if (QQuickItem *top = QuickWindows::topLevelItem())
                window = top->window();
        }
        PopUpLayer *layer = PopUpLayer::forWindow(window);
        if (!layer) {
            qCWarning(lcShellView) << "no window to open the pop-up over";
        } else {
            layer->addPopUp(this, modal);
            m_inLayer = true;
            // A pop-up wider or taller than the screen is fitted to it.
            if (width() > layer->width())
                setWidth(layer->width());
            // Fitting comes before centring, which needs the final size. On a layer 480 wide and
            // 800 high, a 600 by 400 dialog becomes 480 by 400. An owner that is the window's
            // content item is passed as no owner.
            if (height() > layer->height())
                setHeight(layer->height());
            setPosition(layer->centredOver(this, owner && owner != window->contentItem() ? owner : nullptr));
            updatePopUpPosition();
        }
    }
    if (!m_skinItem)
        makeSkin();
    // Set before the request, because skinState() reads it.
    m_isOpen = true;
    Q_EMIT isOpenChanged();
    requestSkinState(true);
}

// A second call during the closing transition is ignored, so the first commit and data are the
// ones reported.
void mySkinablePopUp::close(bool commit, const QVariant &data)
{
    if (!m_isOpen)
        return;
    m_pendingClose = std::make_pair(commit, data);
    m_isOpen = false;
    Q_EMIT isOpenChanged();
    requestSkinState(true);
}

void mySkinablePopUp::openedStep()
{
    Q_EMIT opened(false, QVariant());
    if (!window())
        return; // no stage: this opening has no keyboard placement
    installKeyboardListeners();
    // The keyboard may already be up when the pop-up opens; it then jumps to its place instead of
    // moving there.
    updateSoftKeyboardEffect(true);
}

void mySkinablePopUp::closingStep()
{
    if (m_pendingClose) {
        // The values are copied and the store emptied before the signal, so a handler finds no
        // close pending.
        const auto [commit, data] = *m_pendingClose;
        m_pendingClose.reset();
        Q_EMIT closed(commit, data);
    }
    removeKeyboardListeners();
    if (m_inLayer) {
        if (auto *layer = qobject_cast<PopUpLayer *>(parentItem()))
            layer->removePopUp(this);
        m_inLayer = false;
    }
    m_owner.clear();
    // With m_isOpen false this restores the geometry from before the keyboard, or does nothing if
    // the pop-up was never shifted.
    updateSoftKeyboardEffect(true);
}

// Unlike closingStep(), leaves m_isOpen set, so a later open() returns at once, and does not
// restore the geometry. The effect and the held report are dropped first so neither acts on a
// removed pop-up. removed() must stay the last statement, since openers delete the pop-up on it.
void mySkinablePopUp::removeFromPopUpLayer()
{
    if (!m_inLayer)
        return;
    removeKeyboardListeners();
    removeTrackingListeners();
    stopEffect();
    clearPending();
    if (auto *layer = qobject_cast<PopUpLayer *>(parentItem()))
        layer->removePopUp(this);
    m_inLayer = false;
    Q_EMIT removed();
}

void mySkinablePopUp::installKeyboardListeners()
{
    if (m_keyboardListeners)
        return;
    m_keyboardListeners = true;
    ISoftKeyboard *keyboard = ISoftKeyboard::instance();
    m_keyboardConnections << connect(keyboard, &ISoftKeyboard::shown, this, &mySkinablePopUp::keyboardShown)
                          << connect(keyboard, &ISoftKeyboard::hidden, this, &mySkinablePopUp::keyboardHidden);
    // After the other listeners of the application's size: the layout has then settled.
    if (QQuickWindow *w = window()) {
        m_keyboardConnections << connect(w, &QWindow::widthChanged, this, &mySkinablePopUp::applicationResized,
                                         Qt::QueuedConnection)
                              << connect(w, &QWindow::heightChanged, this, &mySkinablePopUp::applicationResized,
                                         Qt::QueuedConnection);
    }
}

void mySkinablePopUp::removeKeyboardListeners()
{
    for (const QMetaObject::Connection &c : std::as_const(m_keyboardConnections))
        disconnect(c);
    m_keyboardConnections.clear();
    m_keyboardListeners = false;
}

void mySkinablePopUp::installTrackingListeners()
{
    // Reset even when the listeners are already installed, so a new placement does not inherit an
    // unfinished screen turn.
    m_screenTurning = false;
    if (m_trackingListeners)
        return;
    m_trackingListeners = true;
    ISoftKeyboard *keyboard = ISoftKeyboard::instance();
    m_trackingConnections << connect(keyboard, &ISoftKeyboard::orientationChanging, this, [this] {
        m_screenTurning = true;
    }) << connect(keyboard, &ISoftKeyboard::orientationChanged, this, [this] { m_screenTurning = false; });
    m_trackedWindow = window();
    if (m_trackedWindow)
        m_trackedWindow->installEventFilter(this);
}

void mySkinablePopUp::removeTrackingListeners()
{
    for (const QMetaObject::Connection &c : std::as_const(m_trackingConnections))
        disconnect(c);
    m_trackingConnections.clear();
    if (m_trackedWindow)
        m_trackedWindow->removeEventFilter(this);
    m_trackedWindow.clear();
    m_trackingListeners = false;
}

// Watches presses on the window without consuming them. A press counts if its first point lies
// inside the pop-up, but a release counts anywhere, as the finger may have slid out.
bool mySkinablePopUp::eventFilter(QObject *watched, QEvent *event)
{
    if (m_trackingListeners && watched == m_trackedWindow) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::TouchBegin: {
            const auto *pointer = static_cast<QPointerEvent *>(event);
            if (!pointer->points().isEmpty() && contains(mapFromScene(pointer->points().first().scenePosition())))
                pressChanged(true);
            break;
        }
        case QEvent::MouseButtonRelease:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
            pressChanged(false);
            break;
        default:
            break;
        }
    }
    return QQuickItem::eventFilter(watched, event);
}

// widthValid() and heightValid() tell a size that was set from one that merely follows the
// implicit size.
void mySkinablePopUp::recordExplicitSize()
{
    m_explicitWidth = widthValid();
    m_explicitHeight = heightValid();
}

void mySkinablePopUp::setEffectActive(bool active)
{
    if (m_effectActive == active)
        return;
    m_effectActive = active;
    Q_EMIT isSoftKeyboardEffectActiveChanged();
}

// Leaves the geometry where the animation had brought it. Clearing m_effect also cancels a start
// still waiting in callLater(), which compares its own pointer with m_effect.
void mySkinablePopUp::stopEffect()
{
    if (!m_effect)
        return;
    QAbstractAnimation *effect = m_effect;
    m_effect.clear();
    effect->disconnect(this);
    effect->stop();
    effect->deleteLater();
}

void mySkinablePopUp::updateSoftKeyboardEffect(bool snapPosition)
{
    stopEffect();
    m_explicitSizeListeners = false;

    const QRectF keyboard = ISoftKeyboard::instance()->rectangle();
    const bool keyboardOpen = m_isOpen && keyboard.height() > 0;
    // Home is the geometry before the first shift. It is recorded once and outlives a hidden
    // keyboard while the pop-up is open; the closed branch at the end resets it. Measuring again
    // while shifted would make the shifted place the new home.
    if (!m_homeY) {
        if (!keyboardOpen)
            return;
        m_homeY = y();
        m_homeHeight = height();
        recordExplicitSize();
    }

    qreal targetY = *m_homeY;
    // A height that was set returns to its home value, while a measured one follows the content up
    // to m_maxHeight: an implicit height of 500 with a maximum of 300 gives 300.
    qreal targetHeight = m_explicitHeight ? m_homeHeight : std::min(implicitHeight(), m_maxHeight);
    if (keyboardOpen) {
        SoftKeyboardPlacement::Input in;
        in.homeY = targetY;
        in.homeHeight = targetHeight;
        in.keyboardTop = keyboard.top();
        in.scale = ISoftKeyboard::instance()->densityScale();
        in.marginTop = m_marginTop;
        in.marginBottom = m_marginBottom;
        in.move = m_moveForSoftKeyboard;
        in.resize = m_resizeForSoftKeyboard;
        in.minHeight = m_minHeight;
        const SoftKeyboardPlacement::Target target = SoftKeyboardPlacement::place(in);
        targetY = target.y;
        targetHeight = target.height;
    }
    setEffectActive(keyboardOpen);

    // Gives null when y and height are already at their targets; the code below then finishes the
    // placement as a jump.
    if (!snapPosition && m_effectDurationMs > 0)
        m_effect = createSoftKeyboardEffect(targetY, targetHeight);
    if (m_effect) {
        m_effect->setParent(this);
        QPointer<mySkinablePopUp> self(this);
        QPointer<QAbstractAnimation> effect = m_effect;
        // The start is put off, so by then the pop-up may be gone, closed or placed anew; each
        // check covers one of these.
        Scheduler::instance().callLater([self, effect] {
            if (self && effect && self->m_effect == effect && self->m_isOpen)
                self->startEffect();
        });
        return;
    }

    setY(targetY);
    if (m_isOpen) {
        setHeight(targetHeight);
        polish();
        if (m_effectActive) {
            // Switched on after setHeight(), so that this height is not recorded as set from
            // outside.
            m_explicitSizeListeners = true;
            installTrackingListeners();
        }
        return;
    }
    removeTrackingListeners();
    // Closed: an explicit height goes back to what it was at home, any other size is measured again.
    if (m_explicitHeight)
        setHeight(m_homeHeight);
    // Must run before the two flags are cleared, as it reads them to decide which sizes go back to
    // the implicit ones.
    softKeyboardEffectResetExplicitSize();
    m_homeY.reset();
    m_homeHeight = 0;
    m_explicitWidth = false;
    m_explicitHeight = false;
}

// The caller takes ownership of the result. No start value is set, so each animation begins at the
// value found when it starts. The curve covers most of the way early: from y 200 to 100 in 150 ms,
// y is about 103 after 75 ms, since 1 - 0.5^5 is about 0.97.
QAbstractAnimation *mySkinablePopUp::createSoftKeyboardEffect(qreal targetY, qreal targetHeight)
{
    const QEasingCurve decelerate(QEasingCurve::OutQuint); // 1 - (1 - t)^5
    QList<QPropertyAnimation *> moves;
    if (targetY != y()) {
        auto *move = new QPropertyAnimation(this, "y");
        move->setEndValue(targetY);
        moves << move;
    }
    if (targetHeight != height()) {
        auto *resize = new QPropertyAnimation(this, "height");
        resize->setEndValue(targetHeight);
        moves << resize;
    }
    for (QPropertyAnimation *m : moves) {
        m->setDuration(m_effectDurationMs);
        m->setEasingCurve(decelerate);
    }
    if (moves.size() == 1)
        return moves.first();
    if (moves.isEmpty())
        return nullptr;
    auto *both = new QParallelAnimationGroup;
    for (QPropertyAnimation *m : moves)
        both->addAnimation(m);
    return both;
}

void mySkinablePopUp::startEffect()
{
    connect(m_effect, &QAbstractAnimation::finished, this, &mySkinablePopUp::effectEnded);
    if (m_effectActive)
        installTrackingListeners();
    m_effect->start();
}

// Runs from the animation's own signal, hence deleteLater(). With the keyboard up, sizes set from
// outside count from now on; after a move home the press and orientation tracking ends.
void mySkinablePopUp::effectEnded()
{
    if (m_effect)
        m_effect->deleteLater();
    m_effect.clear();
    if (m_effectActive) {
        m_explicitSizeListeners = true;
    } else {
        m_explicitSizeListeners = false;
        removeTrackingListeners();
    }
}

void mySkinablePopUp::softKeyboardEffectResetExplicitSize()
{
    const bool listening = m_explicitSizeListeners;
    // Resetting a size can emit widthChanged or heightChanged, and the listener would then
    // overwrite the flags being read here.
    m_explicitSizeListeners = false;
    if (!m_explicitWidth)
        resetWidth();
    if (!m_explicitHeight)
        resetHeight();
    m_explicitSizeListeners = listening;
}

void mySkinablePopUp::clearPending()
{
    m_pending = Pending::None;
    if (m_pendingTimer) {
        Scheduler::instance().stopTimer(m_pendingTimer);
        m_pendingTimer = 0;
    }
}

void mySkinablePopUp::applyPending()
{
    // Applying keeps the report; the next keyboard report replaces it.
    if (m_pending == Pending::Shown)
        updateSoftKeyboardEffect(true);
    else if (m_pending == Pending::Hidden)
        updateSoftKeyboardEffect(false);
}

// Dropping the held report first is what keeps the pop-up still on a focus change: if the keyboard
// hides and returns within the delay, the move home never starts. The first showing is a move;
// later ones jump, or wait for the release while a press is held so that nothing shifts under the
// finger.
void mySkinablePopUp::keyboardShown(bool)
{
    clearPending();
    if (!m_effectActive && !m_effect)
        updateSoftKeyboardEffect(false);
    else if (m_pressHeld)
        m_pending = Pending::Shown;
    else
        updateSoftKeyboardEffect(true);
}

// Ignored while no placement is in force or the screen is turning. A hide the user caused moves
// the pop-up home at once.
void mySkinablePopUp::keyboardHidden(bool userCaused)
{
    if (!m_effectActive || m_screenTurning)
        return;
    clearPending();
    if (userCaused) {
        updateSoftKeyboardEffect(false);
        return;
    }
    // A focus change: the keyboard may come straight back for the next text field.
    m_pending = Pending::Hidden;
    // During a press no timer is started; the release applies the report through pressChanged().
    if (!m_pressHeld) {
        QPointer<mySkinablePopUp> self(this);
        m_pendingTimer = Scheduler::instance().startTimer(m_pendingEffectDelayMs, false, [self] {
            if (!self)
                return;
            self->m_pendingTimer = 0;
            if (self->m_pending != Pending::None && self->m_isOpen)
                self->applyPending();
        });
    }
}

// A press stops the delay but keeps the report. With the default 100 ms, a hide at 0 and a press
// at 40 leave the pop-up in place until the release, say at 300, when it moves home.
void mySkinablePopUp::pressChanged(bool held)
{
    m_pressHeld = held;
    if (m_pendingTimer && m_pressHeld) {
        Scheduler::instance().stopTimer(m_pendingTimer);
        m_pendingTimer = 0;
        return;
    }
    if (m_pending != Pending::None && m_isOpen && !m_pressHeld)
        applyPending();
}

// Skipped during a screen turn. Otherwise the placement is worked out again with the keyboard's
// current rectangle, as a jump.
void mySkinablePopUp::applicationResized()
{
    if (!m_screenTurning)
        updateSoftKeyboardEffect(true);
}
