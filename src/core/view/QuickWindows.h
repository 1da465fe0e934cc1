#pragma once

class QQmlEngine;
class QQuickItem;

/// Where a box or window made from C++ finds its place and its QML engine.
namespace QuickWindows {
/// The application's top-level window's content item: the focused window, else the first visible
/// one, else the first; none without a GUI application or a Qt Quick window.
QQuickItem *topLevelItem();
/// The engine that made the item, one of its parents or its window; a window's content item is
/// made in C++, so its QML children are asked as well.
QQmlEngine *engineFor(QQuickItem *item);
} // namespace QuickWindows
