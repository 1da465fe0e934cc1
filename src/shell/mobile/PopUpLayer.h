#pragma once

#include <QPointer>
#include <QQuickItem>

class QQuickWindow;

/// The application's pop-up layer: one item per window above its content, holding the phone
/// pop-ups in the order they were added, each modal one over a veil that takes every press
/// below it.
class PopUpLayer : public QQuickItem
{
    Q_OBJECT

public:
    /// The window's layer, made on first use; none without a window.
    static PopUpLayer *forWindow(QQuickWindow *window);

    /// Puts popUp on top, over a veil when modal; it takes the keyboard focus.
    void addPopUp(QQuickItem *popUp, bool modal);
    /// Takes popUp and its veil down; the focus goes back where it was before.
    void removePopUp(QQuickItem *popUp);
    bool contains(const QQuickItem *popUp) const;
    /// popUp's top-left corner that centres it over owner, in the layer's coordinates.
    QPointF centredOver(const QQuickItem *popUp, const QQuickItem *owner) const;

private:
    explicit PopUpLayer(QQuickItem *content);
    void fitContent();
    /// The layer of Qt Quick Controls' pop-ups (message boxes, the content chooser), once it exists.
    QQuickItem *controlsOverlay() const;
    /// Whichever layer opened a pop-up last stands above the other.
    void raiseAboveControls();
    void watchControls();

    QPointer<QQuickItem> m_watchedOverlay;
    qsizetype m_overlayChildren = 0;

    struct Entry
    {
        QPointer<QQuickItem> popUp;
        QPointer<QQuickItem> veil;
        QPointer<QQuickItem> focusBefore;
    };
    QList<Entry> m_entries;
};
