#pragma once

#include "presenter/deskshare/model/IDeskshareConnector.h"

#include <QPointer>
#include <QString>

class DeskshareModel;
class ILocalMessageBridge;

/// The connector of the phone and of playback: it sends the local desk-share program its stop
/// requests and, in playback, which recorded stream to show at which position and where the
/// cursor is, over the installed local message bridge. Publishing and viewing a live stream are
/// the desktop edition's; here they do nothing. Without a bridge nothing is sent.
class DeskshareConnector : public IDeskshareConnector
{
public:
    static inline const QString STOP_PUBLISH = QStringLiteral("stop_publish");
    static inline const QString STOP_VIEW = QStringLiteral("stop_view");
    static inline const QString UPDATE_DS = QStringLiteral("update_ds");
    static inline const QString UPDATE_CURSOR = QStringLiteral("update_cursor");

    /// Binds the connector to the desk-share model.
    void init2();
    bool initialized() const { return m_initialized; }
    DeskshareModel *model() const { return m_model; }

    void publish() override {}
    void view(const QString &) override {}
    void stopPublish() override;
    void stopView() override;
    /// "update_ds": events folder, "!", stream, "!", the clock's position.
    void updateDS();
    /// "update_cursor": x, "_", y, "*", events folder, "!", stream, "!", the stream's recorded
    /// time; nothing before the first cursor report.
    void updateCursor();

    /// The data texts of the two updates as they stand now.
    QString updateDSData() const;
    QString updateCursorData() const;

    /// Decimal text: whole numbers without a fraction, a number never set as "NaN".
    static QString numberText(double value);

private:
    void send(const QString &type, const QString &data = {});
    /// The events folder of the recording, the stream known to the clock ("null" for none).
    QString eventsFolder() const;
    QString clockStream() const;

    QPointer<DeskshareModel> m_model;
    bool m_initialized = false;
};
