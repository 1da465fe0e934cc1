#pragma once

#include "core/eventmanager/BaseModule.h"
#include "core/util/AreaSingleton.h"

#include <QPointF>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

class DeskshareEventLoader;
class DeskshareSharedPropertyManager;
class IDeskshareAssets;
class IDeskshareConnector;
class IDeskshareLanguage;
class QJSEngine;
class QQmlEngine;

/// The desk-share area: which desk-share stream runs and who publishes it, the publisher's cursor
/// and picture size, and who may share. The local desk-share program captures, publishes and
/// shows desktops; the area asks it, through its connector, to show or stop a stream. A viewer of
/// the desktop edition gets the desk-share window, one of the web edition the web notice.
class DeskshareModel : public BaseModule, public AreaSingleton<DeskshareModel>
{
    friend class AreaSingleton<DeskshareModel>;
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_MOC_INCLUDE("presenter/deskshare/lang/IDeskshareLanguage.h")
    Q_MOC_INCLUDE("presenter/deskshare/assets/IDeskshareAssets.h")
    /// The running stream, empty when none runs.
    Q_PROPERTY(QString streamName READ streamName NOTIFY streamNameChanged)
    /// The running stream's publisher, empty without a stream.
    Q_PROPERTY(QString publisher READ publisher NOTIFY streamNameChanged)
    Q_PROPERTY(bool streamAvailable READ streamAvailable NOTIFY streamNameChanged)
    /// This participant publishes the running stream.
    Q_PROPERTY(bool publishing READ isPublisher NOTIFY streamNameChanged)
    Q_PROPERTY(QPointF cursorLocation READ cursorLocation NOTIFY cursorLocationChanged)
    Q_PROPERTY(QPointF videoSize READ videoSize NOTIFY videoSizeChanged)
    /// The desk-share window is shown.
    Q_PROPERTY(bool windowShown READ windowShown NOTIFY windowShownChanged)
    Q_PROPERTY(IDeskshareLanguage *mLang READ mLang CONSTANT)
    /// The desk-share window's title, in the language of the area's texts.
    Q_PROPERTY(QString windowTitle READ windowTitle CONSTANT)
    Q_PROPERTY(IDeskshareAssets *mAssets READ mAssets CONSTANT)

public:
    using AreaSingleton::getInstance;
    using AreaSingleton::releaseInstance;

    static inline const QString DESKSHARE = QStringLiteral("deskshare");
    static inline const QString DESKSHARE_STATE = QStringLiteral("deskshare_state");
    static constexpr int WINDOW_WIDTH = 600;
    static constexpr int WINDOW_HEIGHT = 450;

    static DeskshareModel *create(QQmlEngine *, QJSEngine *);

    /// The language of the text table of models made after this call ("en" for English); empty,
    /// the default, takes the build's language. Screenshots of both tables use it.
    static void useLanguage(const QString &language);

    /// Opens the web edition's desk-share notice; the shell installs it.
    using WebNoticeOpener = std::function<void()>;
    static void installWebNoticeOpener(WebNoticeOpener opener);
    static void openWebNotice();

    QString streamName() const { return m_streamName; }
    QString publisher() const { return m_publisher; }
    bool streamAvailable() const { return m_streamAvailable; }
    bool hasCursorLocation() const { return m_hasCursorLocation; }
    QPointF cursorLocation() const { return m_cursorLocation; }
    /// Raises "cursor_location_changed" on every call.
    void setCursorLocation(const QPointF &location);
    bool hasVideoSize() const { return m_hasVideoSize; }
    QPointF videoSize() const { return m_videoSize; }
    /// Raises "video_size_changed" on every call.
    void setVideoSize(const QPointF &size);

    /// Sets the running stream: "null" or empty for none. A change reacts by edition and role in
    /// a live class (view request and window, web notice, stop request) and raises
    /// "stream_name_changed"; the same value again does nothing.
    void setStreamName(const QString &name);
    /// A stream name reported by the area's object. A live class takes a name only when it is
    /// well formed and its publisher is an owner of the area (a name whose publisher is not yet
    /// known as one waits for the grant); playback takes every well-formed name.
    void applyStreamName(const QString &name);
    /// A reported grant key: stops this participant's publishing first when the withdrawal takes
    /// his permission away, then makes the participant an owner or removes him.
    void applyGrant(const QString &username, bool allowed);

    /// The link to the local desk-share program, none until a shell or the playback relay installs one.
    IDeskshareConnector *deskshareConnector() const { return m_connector.get(); }
    void setDeskshareConnector(std::unique_ptr<IDeskshareConnector> connector);

    /// False in playback; otherwise whether the running stream's publisher is the current user.
    Q_INVOKABLE bool isPublisher() const;
    /// A live class (not playback).
    bool isLive() const;

    bool windowShown() const { return m_windowShown; }
    /// Shows the desk-share window, non-modal, in front and centred; taken down first when shown.
    Q_INVOKABLE void showWindow();
    /// Takes the desk-share window down; nothing when it is not shown.
    Q_INVOKABLE void hideWindow();
    /// The window went away by itself (its own close or Escape).
    Q_INVOKABLE void windowClosed();
    /// The window's view (not owned), when one could be made.
    QObject *window() const { return m_window; }

    /// The settings' publish and stop buttons.
    Q_INVOKABLE void publish();
    Q_INVOKABLE void stop();
    /// The frame qualities as records of "caption" and "value", and the frame rates.
    Q_INVOKABLE QVariantList frameQualities() const;
    Q_INVOKABLE QVariantList frameRates() const;

    IDeskshareLanguage *mLang() const { return m_lang.get(); }
    QString windowTitle() const { return m_windowTitle; }
    IDeskshareAssets *mAssets() const { return m_assets; }
    DeskshareSharedPropertyManager *mSharedPropertyManager() const { return m_writer.get(); }

    void initComponents() override;
    /// Clears the stream name; cursor, size and owners stay.
    void reset() override;

Q_SIGNALS:
    void streamNameChanged();
    void cursorLocationChanged();
    void videoSizeChanged();
    void windowShownChanged();

private:
    DeskshareModel();
    ~DeskshareModel() override;

    bool isOwnerName(const QString &username) const;
    void createWindow();
    void setWindowShown(bool shown);
    void takeWaitingName();

    QString m_streamName;
    QString m_publisher;
    bool m_streamAvailable = false;
    /// A reported name whose publisher was not an owner when it came.
    QString m_waitingName;
    QPointF m_cursorLocation;
    bool m_hasCursorLocation = false;
    QPointF m_videoSize;
    bool m_hasVideoSize = false;
    bool m_windowShown = false;
    QPointer<QObject> m_window;
    std::unique_ptr<IDeskshareConnector> m_connector;
    std::unique_ptr<IDeskshareLanguage> m_lang;
    QString m_windowTitle;
    IDeskshareAssets *m_assets = nullptr;
    std::unique_ptr<DeskshareEventLoader> m_loader;
    std::unique_ptr<DeskshareSharedPropertyManager> m_writer;
};
