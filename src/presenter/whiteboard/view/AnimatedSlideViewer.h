#pragma once

#include "presenter/whiteboard/view/SlideViewer.h"

#include <memory>

class ISlidePlaybackController;
class ISlidePlayer;
class ISlidePlayerContainer;

/// Shows an animated slide document through the slide-player kit: 2000 ms after a document is
/// handed over it asks the kit to load it, reports the presentation's slide count to the tab and
/// keeps the player on the tab's page and step, pulling it back about 1000 ms after a slide change
/// that does not match them. Without a kit it says the document is not available.
class AnimatedSlideViewer : public SlideViewer
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the slide container")

public:
    static inline const QString EMPTY = QStringLiteral("empty");
    static inline const QString WAITING = QStringLiteral("waiting");
    static inline const QString LOADING = QStringLiteral("loading");
    static inline const QString PLAYING = QStringLiteral("playing");
    static inline const QString UNAVAILABLE = QStringLiteral("unavailable");
    static constexpr int LOAD_WAIT_MS = 2000;
    static constexpr int RESYNC_MS = 1000;

    explicit AnimatedSlideViewer(QQuickItem *parent = nullptr);
    ~AnimatedSlideViewer() override;

    void setDocumentSource(const QString &source) override;
    void changePageStep(int page, int step) override;
    void paint(QPainter *painter) override;

    /// The location handed to the kit last (for tests).
    QString location() const { return m_location; }

private:
    void unload();
    void startLoad();
    void initialised(bool isPresentation);
    void playerAvailable();
    void slideChanged();
    void gotoStep(int step);
    void layout();
    void requestResync();

    std::unique_ptr<ISlidePlayerContainer> m_container;
    ISlidePlayer *m_player = nullptr;
    ISlidePlaybackController *m_controller = nullptr;
    QString m_location;
    int m_loadTimer = 0;
    int m_resyncTimer = 0;
};
