#include "shell/mobile/myDialog.h"

#include <QKeyEvent>
#include <QQuickWindow>

namespace {

/// Stacks its children one below the other, each as wide as the group; a child whose height
/// was not set fills what is left.
class VerticalGroup : public QQuickItem
{
public:
    explicit VerticalGroup(QQuickItem *parent) : QQuickItem(parent)
    {
        connect(this, &QQuickItem::widthChanged, this, &QQuickItem::polish);
        connect(this, &QQuickItem::heightChanged, this, &QQuickItem::polish);
        connect(this, &QQuickItem::childrenChanged, this, &QQuickItem::polish);
    }

protected:
    void updatePolish() override
    {
        const QList<QQuickItem *> children = childItems();
        qreal used = 0;
        int fill = 0;
        for (QQuickItem *child : children) {
            if (child->implicitHeight() > 0)
                used += child->implicitHeight();
            else
                ++fill;
        }
        const qreal share = fill ? std::max<qreal>(0, height() - used) / fill : 0;
        qreal y = 0;
        for (QQuickItem *child : children) {
            const qreal h = child->implicitHeight() > 0 ? child->implicitHeight() : share;
            child->setPosition(QPointF(0, y));
            child->setSize(QSizeF(width(), h));
            y += h;
        }
    }
};

} // namespace

myDialog::myDialog(QQuickItem *parent) : mySkinablePopUp(parent)
{
    setSize(QSizeF(WIDTH, HEIGHT));
    m_mainGroup = new VerticalGroup(this);
    m_mainGroup->setObjectName(QStringLiteral("mainGroup"));
    connect(this, &mySkinablePopUp::skinChanged, this, &myDialog::placeMainGroup);
    connect(this, &QQuickItem::widthChanged, this, &myDialog::placeMainGroup);
    connect(this, &QQuickItem::heightChanged, this, &myDialog::placeMainGroup);
    placeMainGroup();
}

myDialog::~myDialog()
{
    if (m_keyWindow)
        m_keyWindow->removeEventFilter(this);
}

void myDialog::placeMainGroup()
{
    QQuickItem *group = contentGroup();
    if (m_mainGroup->parentItem() != group)
        m_mainGroup->setParentItem(group);
    m_mainGroup->setPosition(QPointF(0, 0));
    m_mainGroup->setSize(group->size());
    if (group != this) {
        connect(group, &QQuickItem::widthChanged, this, &myDialog::placeMainGroup, Qt::UniqueConnection);
        connect(group, &QQuickItem::heightChanged, this, &myDialog::placeMainGroup, Qt::UniqueConnection);
    }
}

void myDialog::itemChange(ItemChange change, const ItemChangeData &value)
{
    mySkinablePopUp::itemChange(change, value);
    // The key listeners go on the first window the dialog appears in, and stay until it is destroyed.
    if (change == ItemSceneChange && value.window && !m_keyWindow) {
        m_keyWindow = value.window;
        m_keyWindow->installEventFilter(this);
    }
}

bool myDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_keyWindow && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Escape stands for the Back key on a desktop keyboard.
        const bool back = key->key() == Qt::Key_Back || key->key() == Qt::Key_Escape;
        if (back && isInPopUpLayer()) {
            // The Back key's default action (leaving the application) never runs while a dialog
            // is up, and the screen below does not see the key that took the dialog down.
            event->accept();
            if (event->type() == QEvent::KeyRelease && !key->isAutoRepeat())
                removeFromPopUpLayer();
            return true;
        }
    }
    return mySkinablePopUp::eventFilter(watched, event);
}
