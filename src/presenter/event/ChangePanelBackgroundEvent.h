#pragma once

#include "core/framework/CommandEvent.h"

/// Sets a tab's content kind, with a file or user name when the kind takes one.
class ChangePanelBackgroundEvent : public CommandEvent
{
public:
    static inline const QString CHANGE_PANEL_BACKGROUND = QStringLiteral("change_panel_bg");
    ChangePanelBackgroundEvent(int panel, const QString &presenterType, const QString &filename = QString(),
                               bool hasFilename = false)
        : CommandEvent(CHANGE_PANEL_BACKGROUND), panel(panel), presenterType(presenterType), filename(filename),
          hasFilename(hasFilename || !filename.isEmpty())
    {
    }
    int panel;
    QString presenterType;
    QString filename;
    bool hasFilename;
};
