#include "presenter/whiteboard/view/AnimatedSlideViewer.h"

#include "core/util/Scheduler.h"
#include "core/util/pathresolve/IPathResolve.h"
#include "core/util/pathresolve/PathResolverFactory.h"
#include "presenter/whiteboard/WhiteboardLogging.h"
#include "presenter/whiteboard/model/WhiteboardModel.h"
#include "presenter/whiteboard/view/SlidePaths.h"
#include "presenter/whiteboard/view/SlidePlayerKit.h"

#include <QPainter>
#include <cmath>

AnimatedSlideViewer::AnimatedSlideViewer(QQuickItem *parent) : SlideViewer(parent)
{
    setViewerState(EMPTY);
}

AnimatedSlideViewer::~AnimatedSlideViewer()
{
    unload();
}

void AnimatedSlideViewer::unload()
{
    Scheduler &s = Scheduler::instance();
    if (m_loadTimer)
        s.stopTimer(m_loadTimer);
    if (m_resyncTimer)
        s.stopTimer(m_resyncTimer);
    m_loadTimer = m_resyncTimer = 0;
    m_controller = nullptr;
    m_player = nullptr;
    m_container.reset();
}

void AnimatedSlideViewer::setDocumentSource(const QString &source)
{
    if (source == m_documentSource)
        return;
    m_documentSource = source;
    Q_EMIT documentSourceChanged();
    unload();
    m_location.clear();
    if (!slidepaths::animatedFile(source)) {
        qCWarning(lcWhiteboard) << "refused an animated document name";
        setViewerState(EMPTY);
        return;
    }
    if (!ISlidePlayerKit::instance()) {
        setViewerState(UNAVAILABLE);
        return;
    }
    setViewerState(WAITING);
    // One wait, restarted by every new document.
    m_loadTimer = Scheduler::instance().startTimer(LOAD_WAIT_MS, false, [this] {
        m_loadTimer = 0;
        startLoad();
    });
}

void AnimatedSlideViewer::startLoad()
{
    ISlidePlayerKit *kit = ISlidePlayerKit::instance();
    const auto file = slidepaths::animatedFile(m_documentSource);
    if (!kit || !file) {
        setViewerState(kit ? EMPTY : UNAVAILABLE);
        return;
    }
    m_location = PathResolverFactory::getPathResolve()->resolvePath(PathResolverFactory::ANIMATED_CONTENT, *file);
    m_container = kit->load(m_location);
    if (!m_container) {
        setViewerState(UNAVAILABLE);
        return;
    }
    setViewerState(LOADING);
    connect(m_container.get(), &ISlidePlayerContainer::initialised, this, &AnimatedSlideViewer::initialised);
    connect(m_container.get(), &ISlidePlayerContainer::playerAvailable, this, &AnimatedSlideViewer::playerAvailable);
    connect(m_container.get(), &ISlidePlayerContainer::loadFailed, this, [this](const QString &why) {
        qCInfo(lcWhiteboard) << "animated document not loaded:" << why;
        setViewerState(UNAVAILABLE);
    });
}

void AnimatedSlideViewer::initialised(bool isPresentation)
{
    if (!isPresentation) {
        qCWarning(lcWhiteboard) << "the loaded file is not a presentation made for the slide-player kit";
        m_container.reset();
        setViewerState(UNAVAILABLE);
    }
}

void AnimatedSlideViewer::playerAvailable()
{
    m_player = m_container ? m_container->player() : nullptr;
    if (!m_player)
        return;
    m_controller = m_player->playbackController();
    if (!m_controller)
        return;
    connect(m_controller, &ISlidePlaybackController::slideChanged, this, &AnimatedSlideViewer::slideChanged);
    setViewerState(PLAYING);
    if (m_model) {
        m_model->setNumOfSlides(m_player->slideCount());
        m_controller->gotoSlide(m_model->currentPageIndex() - 1);
    }
    layout();
}

void AnimatedSlideViewer::changePageStep(int page, int step)
{
    if (!m_controller)
        return;
    if (page == m_controller->currentSlideIndex() + 1)
        gotoStep(step);
    else
        m_controller->gotoSlide(page - 1);
}

void AnimatedSlideViewer::gotoStep(int step)
{
    ISlideStepController *slide = m_controller ? m_controller->currentSlide() : nullptr;
    if (!slide)
        return;
    if (step >= 0 && step < slide->stepCount())
        slide->playFrom(step);
}

void AnimatedSlideViewer::layout()
{
    if (!m_player)
        return;
    const double w = m_player->windowWidth();
    const double h = m_player->windowHeight();
    if (!std::isfinite(w) || !std::isfinite(h) || w <= 0 || h <= 0)
        return;
    setViewerSize(w, h);
}

void AnimatedSlideViewer::slideChanged()
{
    if (!m_model || !m_controller)
        return;
    if (m_controller->currentSlideIndex() != m_model->currentPageIndex() - 1) {
        requestResync();
        return;
    }
    ISlideStepController *slide = m_controller->currentSlide();
    if (!slide)
        return;
    if (slide->currentStep() != m_model->currentStepIndex())
        requestResync();
    gotoStep(m_model->currentStepIndex());
    layout();
}

void AnimatedSlideViewer::requestResync()
{
    if (m_resyncTimer)
        return;
    m_resyncTimer = Scheduler::instance().startTimer(RESYNC_MS, false, [this] {
        m_resyncTimer = 0;
        if (m_model)
            changePageStep(m_model->currentPageIndex(), m_model->currentStepIndex());
    });
}

void AnimatedSlideViewer::paint(QPainter *painter)
{
    if (viewerState() == UNAVAILABLE)
        paintMessage(painter, notAvailableText());
}
