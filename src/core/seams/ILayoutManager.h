#pragma once

#include <QString>

class QQuickItem;

/// A layout of the root view: places the areas' views into containers it builds.
class ILayoutManager
{
public:
    static inline const QString PRESENTATION_LAYOUT = QStringLiteral("presentation_layout");
    static inline const QString LOBBY_LAYOUT = QStringLiteral("lobby_layout");
    static inline const QString PRESENTER_ONLY_LAYOUT = QStringLiteral("presenter_only_layout");
    static inline const QString MOBILE_LAYOUT = QStringLiteral("mobile_layout");

    virtual ~ILayoutManager() = default;
    /// Clears the root view and arranges the areas' views in it; returns the root view for the
    /// caller to show (none when the layout has no root view to arrange).
    virtual QQuickItem *organize() = 0;
    virtual bool hasMediaOwnerPanel() const = 0;
    virtual bool publishersInAttendanceList() const = 0;
    virtual int index() const = 0;
    virtual QString name() const = 0;
};
