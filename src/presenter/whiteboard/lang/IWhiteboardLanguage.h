/*
 * Defines the list of whiteboard text keys once and expands it twice inside IWhiteboardLanguage,
 * first into properties and then into the text table, so the two cannot drift apart. The wording
 * itself sits in the rows behind texts(), and the English and Persian classes are just the
 * language templates applied to this interface. To add a text, add its key to the list and a row
 * with both wordings. Each list line but the last must end in its backslash: without it the list
 * stops early, and a // comment inside would swallow the lines after it.
 */
#pragma once

#include "core/lang/TextTable.h"

// The whiteboard table's keys, read by OZO_TEXT_TABLE.
// clang-format off
#define OZO_WHITEBOARD_TEXTS(text, own, part)                                                                          \
    text(FIT_PAGE)                                                                                                     \
    text(FIT_WIDTH)                                                                                                    \
    text(PAGE)                                                                                                         \
    text(ZOOM)                                                                                                         \
    text(MOVE)                                                                                                         \
    text(SELECT)                                                                                                       \
    text(LINE)                                                                                                         \
    text(RECTANGLE)                                                                                                    \
    text(CIRCLE)                                                                                                       \
    text(FREEHAND)                                                                                                     \
    text(TEXT)                                                                                                         \
    text(STAMPIMAGE)                                                                                                   \
    text(ERASER)                                                                                                       \
    text(WHITEPEN)                                                                                                     \
    text(POINTER)                                                                                                      \
    text(ERROR)                                                                                                        \
    text(NO_SHAPE_FILL)                                                                                                \
    text(NO_SHAPE_BORDER)                                                                                              \
    text(SHAPE_FILL_COLOR)                                                                                             \
    text(SHAPE_BORDER_COLOR)                                                                                           \
    text(SHAPE_BORDER_WIDTH)                                                                                           \
    text(LINE_WIDTH)                                                                                                   \
    text(LINE_COLOR)                                                                                                   \
    text(HANDSHAPE_COLOR)                                                                                              \
    text(HANDSHAPE_WIDTH)                                                                                              \
    text(ERASER_WIDTH)                                                                                                 \
    text(NEXT_PAGE)                                                                                                    \
    text(BACK_PAGE)                                                                                                    \
    text(NEXT_STEP)                                                                                                    \
    text(BACK_STEP)                                                                                                    \
    text(ROTATE_CLOCKWISE)                                                                                             \
    text(ROTATE_COUNTER_CLOCKWISE)
// clang-format on

/// The whiteboard's texts: fitting, page and zoom, one per tool, the tool menus' options and the
/// page, step and rotation buttons. FIT_PAGE holds the words for fitting the width and FIT_WIDTH
/// those for fitting the page; ERASER (which removes whole shapes) reads "Remove" and WHITEPEN
/// reads "Eraser". STAMPIMAGE gives no text.
class IWhiteboardLanguage : public ILanguage
{
    Q_OBJECT
    QML_ANONYMOUS
    OZO_WHITEBOARD_TEXTS(OZO_TEXT_PROPERTY, OZO_TEXT_PROPERTY, OZO_TEXT_SKIP)

public:
    using ILanguage::ILanguage;
    // Takes the same list as the property line above, and must go on doing so, or a key would
    // exist without its property. The list calls whatever macro it is given as its first argument:
    // with OZO_TEXT_PROPERTY there, text(PAGE) becomes OZO_TEXT_PROPERTY(PAGE). The entries use
    // only that first argument, so what is passed for own and part has no effect on this table.
    // The keys named in kRows, such as K::PAGE, have to match the names in the list letter for
    // letter.
    OZO_TEXT_TABLE(OZO_WHITEBOARD_TEXTS)
};

/// The whiteboard texts in English (left to right).
using EnglishWhiteboard = EnglishLanguage<IWhiteboardLanguage>;
/// The whiteboard texts in Persian (right to left), the ones shown.
using PersianWhiteboard = PersianLanguage<IWhiteboardLanguage>;
