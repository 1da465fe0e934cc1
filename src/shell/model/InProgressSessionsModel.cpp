/*
 * Holds the rows of running sessions for a list, turns their values into display text and requests
 * the session of a chosen row. Rows are variant maps read by key, so a missing key ends as empty
 * text and not as an error. Joining dispatches the fetch event first and then emits joined(),
 * which tells that the fetch was requested, not that it succeeded.
 */
#include "shell/model/InProgressSessionsModel.h"

#include "core/model/GlobalModel.h"
#include "live/dataaccess/events/GetSessionEvent.h"
#include "shell/ShellLogging.h"

#include <QVariantMap>

#include <cmath>

InProgressSessionsModel::InProgressSessionsModel(QObject *parent) : QObject(parent) {}

IGlobalLanguage *InProgressSessionsModel::lang() const
{
    return GlobalModel::getInstance()->mLang();
}

void InProgressSessionsModel::setClassList(const QVariantList &rows)
{
    // No comparison with the old rows: assigning an equal list notifies as well.
    m_classList = rows;
    Q_EMIT classListChanged();
}

// A value as the list writes it: a whole number in decimal, anything else as its text.
static QString valueText(const QVariant &value)
{
    // A missing value fails the conversion and comes out as empty text. The number 9.0 gives "9",
    // 7.5 keeps its own text, and a text such as "05" counts as a number and gives "5".
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (ok && std::isfinite(number) && number == std::trunc(number))
        return QString::number(qint64(number));
    return value.toString();
}

QString InProgressSessionsModel::timeText(const QVariant &row)
{
    // A value that is no map converts to an empty map, so a row without a schedule yields ":-:".
    const QVariantMap schedule = row.toMap().value(QStringLiteral("sessionForNow")).toMap();
    const QVariantMap begin = schedule.value(QStringLiteral("mustBeginDate")).toMap();
    const QVariantMap end = schedule.value(QStringLiteral("mustEndDate")).toMap();
    return valueText(begin.value(QStringLiteral("hour"))) + QLatin1Char(':') +
           valueText(begin.value(QStringLiteral("minute"))) + QLatin1Char('-') +
           valueText(end.value(QStringLiteral("hour"))) + QLatin1Char(':') +
           valueText(end.value(QStringLiteral("minute")));
}

QString InProgressSessionsModel::field(const QVariant &row, const QString &name) const
{
    return valueText(row.toMap().value(name));
}

void InProgressSessionsModel::join(const QVariant &row)
{
    bool ok = false;
    const double sessionId = row.toMap().value(QStringLiteral("classSessionForNow")).toDouble(&ok);
    if (!ok || !std::isfinite(sessionId)) {
        // Nothing to fetch; the list stays so another row can be chosen.
        qCWarning(lcShellView) << "a running-session row without a session id";
        return;
    }
    GetSessionEvent(sessionId).dispatch();
    Q_EMIT joined();
}
