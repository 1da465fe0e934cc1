#pragma once

#include <QString>

class BaseModuleViewer;
class ILayoutManager;

/// Hands out the layouts by name, each a single instance bound to the root view it was first
/// asked for.
class LayoutManagerFactory
{
public:
    /// The layout of that name; none for a name it does not know.
    static ILayoutManager *getLayoutManager(BaseModuleViewer *rootView, const QString &name);
    /// Takes down every layout instance (tests; the program keeps them for the whole run).
    static void releaseLayouts();
};
