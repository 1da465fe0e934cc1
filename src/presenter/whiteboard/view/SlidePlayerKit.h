#pragma once

#include <QObject>
#include <QString>
#include <memory>

/// The seam of the slide-player kit that shows animated slide documents. The client never runs
/// downloaded content itself: a kit, when one is installed, takes the document's location and
/// gives back these objects; without a kit the animated viewer says the document is not available.

/// The animation steps of one slide.
class ISlideStepController
{
public:
    virtual ~ISlideStepController() = default;
    /// The current animation step, from 0.
    virtual int currentStep() const = 0;
    virtual int stepCount() const = 0;
    /// Plays the slide's animation from that step.
    virtual void playFrom(int step) = 0;
};

/// The playback of a presentation: its slides by index from 0.
class ISlidePlaybackController : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual int currentSlideIndex() const = 0;
    virtual void gotoSlide(int index) = 0;
    /// The step controller of the current slide, or none.
    virtual ISlideStepController *currentSlide() = 0;

Q_SIGNALS:
    /// After every change of slide, also those that were asked for.
    void slideChanged();
};

/// The player of one loaded presentation.
class ISlidePlayer
{
public:
    virtual ~ISlidePlayer() = default;
    virtual ISlidePlaybackController *playbackController() = 0;
    virtual int slideCount() const = 0;
    /// The player window's size; either may be not a number.
    virtual double windowWidth() const = 0;
    virtual double windowHeight() const = 0;
};

/// One loaded document. It reports once whether it holds a presentation, then once that its
/// player is available.
class ISlidePlayerContainer : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    /// The player, or none.
    virtual ISlidePlayer *player() = 0;

Q_SIGNALS:
    /// The document was read; false when it is not a presentation of this kit.
    void initialised(bool isPresentation);
    void playerAvailable();
    /// The document could not be loaded.
    void loadFailed(const QString &why);
};

/// The kit: loads a document by its location.
class ISlidePlayerKit
{
public:
    virtual ~ISlidePlayerKit() = default;
    virtual std::unique_ptr<ISlidePlayerContainer> load(const QString &location) = 0;

    /// The installed kit (not owned), or none.
    static ISlidePlayerKit *instance();
    static void install(ISlidePlayerKit *kit);
};
