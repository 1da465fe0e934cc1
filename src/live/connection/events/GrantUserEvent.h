#pragma once

#include "core/framework/CommandEvent.h"

#include <QList>
#include <QPair>

/// One participant's permission changes, per area: > 0 grant, < 0 withdraw, 0 leave unchanged.
class GrantUserEvent : public CommandEvent
{
public:
    static inline const QString GRANT_USER = QStringLiteral("grant_user");
    GrantUserEvent(const QString &username, int mic, int camera, int presenter, int note, int chat, int deskshare)
        : CommandEvent(GRANT_USER), username(username), mic(mic), camera(camera), presenter(presenter), note(note),
          chat(chat), deskshare(deskshare)
    {
    }
    /// The one-flag changes by the name of the area that holds them.
    QList<QPair<QString, int>> flagChanges() const
    {
        return {{QStringLiteral("presenter"), presenter},
                {QStringLiteral("chat"), chat},
                {QStringLiteral("note"), note},
                {QStringLiteral("deskshare"), deskshare}};
    }
    QString username;
    int mic;
    int camera;
    int presenter;
    int note;
    int chat;
    int deskshare;
};
