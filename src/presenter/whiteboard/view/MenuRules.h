#pragma once

#include <QString>
#include <optional>

/// The rules of the desktop whiteboard menus, as pure functions.
namespace menurules {

/// Reads a typed page number: leading blanks and one sign are allowed, then the decimal digits
/// of any script (0-9, Persian and Arabic-Indic digits...) up to the first other character. A text
/// without such leading digits reads as nothing. Numbers too large to be a page read as INT_MAX.
std::optional<int> readNumber(const QString &text);

/// The page to ask for from a typed text: a number above 0 within the page count (when the count
/// is known, i.e. above 0), else nothing.
std::optional<int> pageFromText(const QString &text, double pageCount);

/// The page a step from `page` by `delta` asks for, or nothing beyond the ends.
std::optional<int> steppedPage(int page, int delta, double pageCount);

/// The tool-options bar's state for a tool; nothing for a tool the bar does not name (the state
/// stays as it is).
std::optional<QString> bottomStateForTool(int tool);

} // namespace menurules
