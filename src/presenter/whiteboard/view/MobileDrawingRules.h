#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

/// The phone's drawing rules as plain functions: what a tool toggle chooses, which tools have pen
/// options, the pen-size steps of the tools dialog and its colour swatches.
class MobileDrawingRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    /// The colours of the first six swatches of a colour row, as 0xRRGGBB numbers.
    Q_PROPERTY(QVariantList swatchColors READ swatchColors CONSTANT)

public:
    static constexpr int MIN_PEN_SIZE = 2;
    static constexpr int MAX_PEN_SIZE = 15;
    /// The pen size shown without a whiteboard.
    static constexpr int DEFAULT_PEN_SIZE = 10;
    /// The value a swatch without colour writes.
    static constexpr int NO_COLOR = -1;

    static MobileDrawingRules *create(QQmlEngine *, QJSEngine *);

    /// The tool a press on a toggle chooses: its own tool when the press switched it on, and when
    /// it switched it off the select tool for the move toggle and no tool for every other.
    Q_INVOKABLE static int toolAfterToggle(int toggleTool, bool onAfterPress);
    /// Whether the tools dialog has pen options for a tool (line, rectangle, ellipse, freehand,
    /// white pen).
    Q_INVOKABLE static bool hasPenOptions(int tool);
    /// The dialog state for the tool current when it opens; "blankMenubar" for every tool without
    /// pen options.
    Q_INVOKABLE static QString dialogState(int tool);
    /// Whether a press of the smaller (larger = false) or larger pen-size button moves the size:
    /// it does unless the size already stands at or beyond that button's bound.
    Q_INVOKABLE static bool penSizeMoves(int size, bool larger);
    /// The size after such a press; unchanged when it does not move.
    Q_INVOKABLE static int penSizeAfter(int size, bool larger);
    /// A whiteboard's line width as the pen-size row shows it: cut to a whole number.
    Q_INVOKABLE static int penSizeOf(double lineWidth);

    /// Chooses a tool for the current whiteboard, locally, through the tool command.
    Q_INVOKABLE static void chooseTool(int tool);
    /// Raises "toolbar_available" on the presenter area: a tools dialog came up.
    Q_INVOKABLE static void raiseToolbarAvailable();

    static QVariantList swatchColors();

private:
    MobileDrawingRules() = default;
};
