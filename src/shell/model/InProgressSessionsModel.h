#pragma once

#include "core/lang/IGlobalLanguage.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

/// The running-session list's rows and the joining of one, for both lists (outside the phone and
/// on it). A row is the server's record of one running session.
class InProgressSessionsModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    /// The rows in the order the server sent them; set by the list's opener.
    Q_PROPERTY(QVariantList classList READ classList WRITE setClassList NOTIFY classListChanged)
    /// The session-wide text table the list is written in.
    Q_PROPERTY(IGlobalLanguage *lang READ lang CONSTANT)

public:
    explicit InProgressSessionsModel(QObject *parent = nullptr);

    QVariantList classList() const { return m_classList; }
    void setClassList(const QVariantList &rows);
    IGlobalLanguage *lang() const;

    /// A row's scheduled time: start hour ":" start minute "-" end hour ":" end minute, each
    /// written as it comes, without padding ("9:5-10:30").
    static QString timeText(const QVariant &row);
    Q_INVOKABLE QString time(const QVariant &row) const { return timeText(row); }
    /// A text field of the row, or empty.
    Q_INVOKABLE QString field(const QVariant &row, const QString &name) const;

    /// Joins the row's session: fetches that session, then the list goes (joined()).
    Q_INVOKABLE void join(const QVariant &row);

Q_SIGNALS:
    void classListChanged();
    /// A row was joined; the list takes itself down.
    void joined();

private:
    QVariantList m_classList;
};
