/*
 * Runs a whiteboard tab: its background and the readiness of the file behind it, its pages, tool,
 * pen, zoom and position. install() hooks the tab maker into the presenter, and the maker builds a
 * tab and then gives it its background. A missing file starts a progress model, whose result comes
 * back through onContentChecked() and ends in applyFileReady(). Most setters store the value first
 * and then announce it, some by a WhiteboardEvent as well as a Qt signal. Shared writes go through
 * the property manager and need permission; without it the tab changes just its own client.
 */
#include "presenter/whiteboard/model/WhiteboardModel.h"

#include "core/assets/IAssetsFactory.h"
#include "core/model/GlobalModel.h"
#include "core/util/HookSlot.h"
#include "live/dataaccess/hooks/ContentHooks.h"
#include "live/dataaccess/model/FileSelect.h"
#include "live/dataaccess/model/SimpleContentFileRequester.h"
#include "live/progress/events/CheckContentResultEvent.h"
#include "live/progress/model/ContentProgressModel.h"
#include "presenter/eventmanager/PresenterSharedPropertyManager.h"
#include "presenter/lang/IPresenterLanguage.h"
#include "presenter/model/PresenterModel.h"
#include "presenter/model/PresenterModuleFactory.h"
#include "presenter/model/ShareChoosers.h"
#include "presenter/pointer/event/SharePointerEnabledEvent.h"
#include "presenter/whiteboard/WhiteboardLogging.h"
#include "presenter/whiteboard/assets/IWhiteboardAssets.h"
#include "presenter/whiteboard/assets/WhiteboardMobileAssets.h"
#include "presenter/whiteboard/consts/WhiteboardKeys.h"
#include "presenter/whiteboard/eventmanager/WhiteboardEventLoader.h"
#include "presenter/whiteboard/eventmanager/WhiteboardSharedPropertyManager.h"
#include "presenter/whiteboard/events/WhiteboardEvent.h"
#include "presenter/whiteboard/lang/IWhiteboardLanguage.h"
#include "presenter/whiteboard/model/WhiteboardContent.h"
#include "presenter/whiteboard/page/model/WhiteboardPageModel.h"

#include <cmath>

namespace {
// Returns a reference to the slot's value, so installProgressModelMaker() can replace the maker by
// plain assignment. Until then the default asks ContentProgressModel.
WhiteboardModel::ProgressModelMaker &progressMaker()
{
    static HookSlot<WhiteboardModel::ProgressModelMaker> maker(
        [](const QString &file, const QString &mode) -> EventDispatcher * {
            return ContentProgressModel::getProgressModelByConvertMode(file, mode);
        });
    return maker.value();
}
} // namespace

void WhiteboardModel::installProgressModelMaker(ProgressModelMaker maker)
{
    progressMaker() = std::move(maker);
}

void WhiteboardModel::install()
{
    WhiteboardMobileAssets::install();
    static WhiteboardContent content;
    // The hooks receive an address, so content is static and outlives this call.
    ContentHooks::setPresenter(&content);
    // The share panel's document choice: the content chooser, with a requester that puts the
    // document on the placeholder the chooser was opened for.
    ShareChoosers::installFileChooser(
        [](int tabIndex, const QStringList &extensions, const QString &caption, ShareChoosers::Answer) {
            auto *requester = new SimpleContentFileRequester;
            requester->setTargetTab(tabIndex);
            FileSelect::open(extensions, caption, requester);
        });
    PresenterModuleFactory::installWhiteboardMaker(
        [](const QString &type, const QString &filename, int index, bool closed) -> PresenterModule * {
            // The constructor knows nothing of the background, so the maker must set it before
            // handing the tab over.
            auto *tab = new WhiteboardModel(index, closed);
            tab->setBackgroundContent(filename, type);
            return tab;
        });
}

WhiteboardModel::WhiteboardModel(int index, bool closed) : PresenterModule(index, closed)
{
    setName(NAME);
    // The language is read once, while the tab is being built; any value other than "en" gives
    // Persian.
    if (GlobalModel::language() == QLatin1String("en"))
        m_lang = std::make_unique<EnglishWhiteboard>();
    else
        m_lang = std::make_unique<PersianWhiteboard>();
    setLang(m_lang.get());
    if (IAssetsFactory *factory = GlobalModel::assetsFactory()) {
        m_assets = factory->whiteboardAssets();
        setAssets(m_assets);
    }
    // The number is given outright because -1 would look up m_page, which is not set until below.
    getPage(1);
    setState(WHITEBOARD_STATE);
    // The first tool is set without a word to the pointer: a tab made on a holder's client must
    // not switch everyone's pointer off. The tab stands at page 1, step 1.
    m_page = 1;
    m_step = 1;
    initComponents();
    PresenterModel *presenter = PresenterModel::getInstance();
    // Covers a file whose pages were counted before this tab existed. A stored count of 0 does not
    // make it available.
    if (presenter->hasFileReady(index) && presenter->fileReady(index) > 0)
        m_backgroundStatus = BACKGROUND_FILE_AVAILABLE;
}

WhiteboardModel::~WhiteboardModel()
{
    // The base class lets go of the writer before it is destroyed, so it never holds a dangling
    // pointer; the writer goes while the pages still exist.
    setSharedPropertyManager(nullptr);
    m_writer.reset();
    for (auto &[number, page] : m_pages)
        delete page;
}

void WhiteboardModel::initComponents()
{
    // Makes a second call harmless: the existing loader and writer stay in use.
    if (m_writer)
        return;
    BaseModule::initComponents();
    m_loader = std::make_unique<WhiteboardEventLoader>(this);
    // The loader must exist first, since the writer takes a raw pointer to it. The index in the
    // name keeps tabs apart: tab 3 gets NAME followed by "_3".
    m_writer = std::make_unique<WhiteboardSharedPropertyManager>(
        this, NAME + QLatin1Char('_') + QString::number(index()), true, m_loader.get());
    setSharedPropertyManager(m_writer.get());
}

void WhiteboardModel::raise(const QString &type)
{
    // The event lives on the stack, so a listener must not keep a reference to it.
    WhiteboardEvent event(type);
    dispatchEvent(event);
}

void WhiteboardModel::setBackgroundContent(const QString &filename, const QString &type)
{
    m_backgroundType = type;
    m_backgroundFile = filename;
    PresenterModel *presenter = PresenterModel::getInstance();
    setCaption(type == BLANK_BACKGROUND ? presenter->mLang()->WHITEBOARD() : filename);
    // Blank pages need no file, so they are available at once, with 100 slides. A simple
    // background takes the stored count, say 12, if there is one; otherwise the slide count stays
    // as it was.
    if (type == BLANK_BACKGROUND) {
        m_backgroundStatus = BACKGROUND_FILE_AVAILABLE;
        m_numOfSlides = 100;
    } else if (type == SIMPLE_SLIDE_BACKGROUND && presenter->hasFileReady(index())) {
        m_numOfSlides = presenter->fileReady(index());
    }
    Q_EMIT backgroundChanged();
}

void WhiteboardModel::applyFileReady(int pages)
{
    // With 12 pages a simple background becomes available with 12 slides. With 0 it becomes
    // unavailable, which can start a progress model, and the slide count drops to 0. Other
    // backgrounds keep their slide count.
    setBackgroundStatus(pages > 0 ? BACKGROUND_FILE_AVAILABLE : BACKGROUND_FILE_NOT_AVAILABLE);
    if (m_backgroundType == SIMPLE_SLIDE_BACKGROUND)
        setNumOfSlides(pages);
    if (pages > 0)
        qCInfo(lcWhiteboard).noquote() << "whiteboard" << index() << "shows" << m_backgroundFile << "with" << pages
                                       << "slides";
}

QString WhiteboardModel::backgroundStatus() const
{
    // Playback reports the file as available whatever is stored; m_backgroundStatus itself is not
    // changed.
    if (GlobalModel::getInstance()->classMode() == QLatin1String("playback"))
        return BACKGROUND_FILE_AVAILABLE;
    return m_backgroundStatus;
}

void WhiteboardModel::setBackgroundStatus(const QString &status)
{
    m_backgroundStatus = status;
    // The progress model is made once, on the first missing status with a file name. If the maker
    // returns null, the next such status tries again.
    if (status == BACKGROUND_FILE_NOT_AVAILABLE && !m_backgroundFile.isEmpty() && !m_progressModel && progressMaker()) {
        const QString mode =
            m_backgroundType == ANIMATED_SLIDE_BACKGROUND ? ANIMATED_SLIDE_BACKGROUND : SIMPLE_SLIDE_BACKGROUND;
        m_progressModel = progressMaker()(m_backgroundFile, mode);
        if (m_progressModel) {
            m_progressModel->addEventListener(
                WhiteboardEvent::CHECK_CONTENT_RESULT,
                [this](Event &e) {
                    // The result may arrive in either of two event classes under the same type, so
                    // both are tried; any other class is ignored.
                    if (auto *result = e.as<CheckContentResultEvent>())
                        onContentChecked(result->checkContentResult);
                    else if (auto *own = e.as<WhiteboardEvent>())
                        onContentChecked(own->checkContentResult);
                },
                this);
        }
    }
    Q_EMIT backgroundChanged();
}

void WhiteboardModel::onContentChecked(double count)
{
    // Must come before the cast, because converting NaN or infinity to int is undefined behaviour.
    if (!std::isfinite(count))
        return;
    const int n = int(count);
    PresenterModel *presenter = PresenterModel::getInstance();
    // Only holders may write the presenter area; everyone else takes the count for himself.
    if (hasPermission() && presenter->mSharedPropertyManager()) {
        presenter->mSharedPropertyManager()->fileReadyChanged(index(), n);
        return;
    }
    // The presenter's count is stored first, so it is already up to date when applyFileReady()
    // sends its signals.
    presenter->setFileReady(index(), n);
    applyFileReady(n);
}

void WhiteboardModel::setNumOfSlides(double slides)
{
    m_numOfSlides = slides;
    Q_EMIT backgroundChanged();
}

WhiteboardPageModel *WhiteboardModel::getPage(int page)
{
    // -1 means the current page: with m_page at 3 it looks up page 3. A number not yet in the map
    // gets a new page, so asking for a page can change the model.
    const int number = page == -1 ? m_page : page;
    auto it = m_pages.find(number);
    if (it != m_pages.end())
        return it->second;
    auto *model = new WhiteboardPageModel(this, number);
    // Stored before the signal, so a slot that asks for the same page finds it instead of making
    // another.
    m_pages.emplace(number, model);
    Q_EMIT pagesChanged();
    return model;
}

QList<int> WhiteboardModel::pageNumbers() const
{
    QList<int> numbers;
    for (const auto &[number, page] : m_pages)
        numbers.append(number);
    return numbers;
}

void WhiteboardModel::updateProperties(const QString &property, const QVariant &value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    // Text that reads as a number passes, so "2.5" becomes 2.5. NaN and infinity are refused
    // before the colour cast, which is undefined for them.
    if (!ok || !std::isfinite(number)) {
        qCDebug(lcWhiteboard).noquote() << "ignored a pen setting that is no number:" << property;
        return;
    }
    // Colours wrap into the unsigned field, so a menu's -1 becomes 4294967295.
    const auto colour = [number] { return quint32(qint64(number)); };
    if (property == QLatin1String("lineWidth"))
        setLineWidth(number);
    else if (property == QLatin1String("lineColor"))
        setLineColor(colour());
    else if (property == QLatin1String("lineAlpha"))
        setLineAlpha(number);
    else if (property == QLatin1String("fillColor"))
        setFillColor(colour());
    else
        qCDebug(lcWhiteboard).noquote() << "ignored the pen setting" << property;
}

void WhiteboardModel::setSelectedTool(int tool)
{
    // Every choice says whether the pointer is shared, so a holder whose pointer shows from another
    // tab hides it with any other tool of this one.
    SharePointerEnabledEvent(tool == POINTER).dispatch();
    // Set after the pointer event, so a listener to that event still reads the old tool, but
    // before raise(), whose listeners see the new one. Choosing the same tool again announces it
    // again.
    m_tool = tool;
    raise(WhiteboardEvent::TOOL_CHANGED);
    Q_EMIT toolChanged();
}

void WhiteboardModel::setLineWidth(double width)
{
    m_lineWidth = width;
    Q_EMIT penChanged();
}

void WhiteboardModel::setLineColor(quint32 color)
{
    m_lineColor = color;
    Q_EMIT penChanged();
}

void WhiteboardModel::setLineAlpha(double alpha)
{
    m_lineAlpha = alpha;
    Q_EMIT penChanged();
}

void WhiteboardModel::setFillColor(quint32 color)
{
    m_fillColor = color;
    Q_EMIT penChanged();
}

void WhiteboardModel::setZoom(double zoom)
{
    // Both limits are themselves allowed. NaN compares false with either limit, so it needs the
    // isfinite() test. A refused zoom leaves the old one in place and announces nothing.
    if (!std::isfinite(zoom) || zoom < WhiteboardKeys::MIN_ZOOM || zoom > WhiteboardKeys::MAX_ZOOM) {
        qCDebug(lcWhiteboard) << "refused the zoom" << zoom;
        return;
    }
    m_zoom = zoom;
    raise(WhiteboardEvent::VISIBLE_AREA_CHANGED);
    Q_EMIT visibleAreaChanged();
}

void WhiteboardModel::setCenterPoint(const std::optional<QPointF> &point)
{
    // An empty optional is valid and clears the centre.
    m_centerPoint = point;
    raise(WhiteboardEvent::VISIBLE_AREA_CHANGED);
    Q_EMIT visibleAreaChanged();
}

void WhiteboardModel::setRotation(double rotation)
{
    // Unlike setZoom(), a value that is not finite is not refused but turns the rotation back to
    // 0.
    m_rotation = std::isfinite(rotation) ? rotation : 0;
    Q_EMIT rotationChanged();
}

void WhiteboardModel::setCurrentPageIndex(int page)
{
    m_page = page;
    // Changing page clears the step, so a caller that wants both must set the page first: from
    // page 2, step 5, going to page 3 gives step 0, and setCurrentStepIndex(4) then gives step 4.
    // The page object is not made here but by getPage().
    m_step = 0;
    qCInfo(lcWhiteboard) << "whiteboard" << index() << "at page" << page;
    raise(WhiteboardEvent::PAGE_STEP_CHANGED);
    Q_EMIT pageStepChanged();
}

void WhiteboardModel::setCurrentStepIndex(int step)
{
    m_step = step;
    raise(WhiteboardEvent::PAGE_STEP_CHANGED);
    Q_EMIT pageStepChanged();
}

void WhiteboardModel::reset()
{
    // Clears the view, the pages and the position; tool, pen, rotation and the background's type,
    // file and status stay. The view is announced by signals alone, with no WhiteboardEvent
    // raised.
    m_centerPoint.reset();
    m_zoom = 1;
    // Pages go on the next turn: a drawing panel may still hold the one it shows.
    for (auto &[number, page] : m_pages)
        page->deleteLater();
    // Forgetting the pointers now makes getPage() build fresh pages and keeps the destructor from
    // deleting the old ones a second time.
    m_pages.clear();
    // Page 0, step 0 until the replayed keys name the page; no slide is asked for page 0.
    m_page = 0;
    m_step = 0;
    m_numOfSlides = -1;
    // The signals come last, so a slot sees the whole reset state and not a mix of old and new.
    Q_EMIT visibleAreaChanged();
    Q_EMIT pageStepChanged();
    Q_EMIT backgroundChanged();
    Q_EMIT pagesChanged();
}
