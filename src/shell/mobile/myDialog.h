#pragma once

#include "shell/mobile/mySkinablePopUp.h"

/// The plain phone dialog: a box of 600 by 400 with one vertical content group, mainGroup, to
/// which its opener adds the content after open. The device's Back key takes it down.
class myDialog : public mySkinablePopUp
{
    Q_OBJECT
    QML_NAMED_ELEMENT(MyDialog)
    Q_PROPERTY(QQuickItem *mainGroup READ mainGroup CONSTANT)

public:
    static constexpr int WIDTH = 600;
    static constexpr int HEIGHT = 400;

    explicit myDialog(QQuickItem *parent = nullptr);
    ~myDialog() override;

    /// The dialog's only content: its children stand one below the other, as wide as it.
    QQuickItem *mainGroup() const { return m_mainGroup; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void placeMainGroup();

    QQuickItem *m_mainGroup = nullptr;
    QPointer<QQuickWindow> m_keyWindow;
};
