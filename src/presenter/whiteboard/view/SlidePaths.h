#pragma once

#include <QString>
#include <optional>

/// The names of converted slides in the content repository, and the names refused there. A
/// document name comes from the shared state, so it is outside input: it may not climb out of its
/// folder, name another scheme or an absolute place, or hold control characters. Each segment is
/// percent-encoded by the path resolver.
namespace slidepaths {

/// Converted slides are images, also where other editions would load slide movies.
inline const QString SLIDE_EXTENSION = QStringLiteral(".png");

/// Whether a document name may become part of a repository location.
bool isSafeDocumentName(const QString &name);

/// "<doc>/slide-<page>.png", or nothing for a refused name or a page below 1.
std::optional<QString> simpleSlideFile(const QString &document, int page);

/// "<doc>.png" of an animated document, or nothing for a refused name.
std::optional<QString> animatedFile(const QString &document);

} // namespace slidepaths
