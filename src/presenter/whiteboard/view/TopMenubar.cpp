/*
 * Binds the top bar to the presenter's current whiteboard tab and turns its controls into
 * requests. The property getters read straight from the followed tab, so follow() connects the
 * tab's signals to the bar's own notify signals and QML re-reads the values. Page moves leave as
 * dispatched events and come back through those signals. Fits go straight to the attached board,
 * while slider moves write the tab's zoom and then raise an event the board listens for.
 */
#include "presenter/whiteboard/view/TopMenubar.h"

#include "core/model/GlobalModel.h"
#include "presenter/events/PresenterModuleEvent.h"
#include "presenter/model/PresenterModel.h"
#include "presenter/whiteboard/assets/IWhiteboardAssets.h"
#include "presenter/whiteboard/event/PageStepChangedEvent.h"
#include "presenter/whiteboard/events/PanzoomEvent.h"
#include "presenter/whiteboard/lang/IWhiteboardLanguage.h"
#include "presenter/whiteboard/model/WhiteboardModel.h"
#include "presenter/whiteboard/view/MenuRules.h"
#include "presenter/whiteboard/view/Whiteboard.h"

#include <QLocale>
#include <cmath>

TopMenubar::TopMenubar(QQuickItem *parent) : QQuickItem(parent) {}

TopMenubar::~TopMenubar() = default;

void TopMenubar::componentComplete()
{
    QQuickItem::componentComplete();
    // A non-zero id means the listener is already registered; a second one would run follow()
    // twice per panel change.
    if (!m_listener)
        m_listener = PresenterModel::getInstance()->addEventListener(
            PresenterModuleEvent::PANEL_CHANGED, [this](Event &) { follow(); }, this);
    follow();
}

void TopMenubar::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    // Becoming visible again catches up with the current tab. Before completion this is skipped,
    // because componentComplete() follows the tab itself.
    if (change == ItemVisibleHasChanged && value.boolValue && isComponentComplete() && window())
        follow();
}

void TopMenubar::setWhiteboard(Whiteboard *whiteboard)
{
    if (m_whiteboard == whiteboard)
        return;
    m_whiteboard = whiteboard;
    Q_EMIT whiteboardChanged();
}

QString TopMenubar::viewState() const
{
    return m_model && m_model->hasPermission() ? QStringLiteral("publisher_state") : QStringLiteral("subscriber_state");
}

IWhiteboardLanguage *TopMenubar::texts() const
{
    return m_model ? m_model->mLang() : nullptr;
}

IWhiteboardAssets *TopMenubar::icons() const
{
    return m_model ? m_model->mAssets() : nullptr;
}

int TopMenubar::page() const
{
    return m_model ? m_model->currentPageIndex() : 0;
}

double TopMenubar::pageCount() const
{
    return m_model ? m_model->numOfSlides() : -1;
}

double TopMenubar::zoom() const
{
    return m_model ? m_model->zoom() : 1;
}

void TopMenubar::follow()
{
    auto *tab = qobject_cast<WhiteboardModel *>(PresenterModel::getInstance()->getPresenterModule());
    // With no whiteboard tab current, the bar stays on the tab it followed last instead of going
    // blank.
    if (!tab || tab == m_model)
        return;
    // The old tab's connections must go first, or its page and zoom changes would still refresh a
    // bar showing another tab.
    for (const auto &c : std::as_const(m_watches))
        QObject::disconnect(c);
    m_model = tab;
    // A permission change is forwarded as modelChanged because viewState is notified by that
    // signal.
    m_watches = {connect(tab, &BaseModule::hasPermissionChanged, this, &TopMenubar::modelChanged),
                 connect(tab, &WhiteboardModel::pageStepChanged, this, &TopMenubar::tabChanged),
                 connect(tab, &WhiteboardModel::backgroundChanged, this, &TopMenubar::tabChanged),
                 connect(tab, &WhiteboardModel::visibleAreaChanged, this, &TopMenubar::tabChanged)};
    Q_EMIT modelChanged();
    Q_EMIT tabChanged();
}

void TopMenubar::askPage(int page)
{
    // Nothing is stored here: the displayed page changes only when the tab reports
    // pageStepChanged.
    if (m_model)
        PageStepChangedEvent(m_model->index(), page).dispatch();
}

void TopMenubar::pageEntered(const QString &text)
{
    if (!m_model)
        return;
    // An empty result means the text gave no page to go to, so no request is sent.
    if (const auto page = menurules::pageFromText(text, m_model->numOfSlides()))
        askPage(*page);
}

void TopMenubar::previousPage()
{
    if (!m_model)
        return;
    if (const auto page = menurules::steppedPage(m_model->currentPageIndex(), -1, m_model->numOfSlides()))
        askPage(*page);
}

void TopMenubar::nextPage()
{
    if (!m_model)
        return;
    if (const auto page = menurules::steppedPage(m_model->currentPageIndex(), 1, m_model->numOfSlides()))
        askPage(*page);
}

void TopMenubar::fitWidth()
{
    if (m_whiteboard)
        m_whiteboard->fitWidth();
}

void TopMenubar::fitPage()
{
    if (m_whiteboard)
        m_whiteboard->fitPage();
}

void TopMenubar::zoomSliderMoved(double value)
{
    if (!m_model || !std::isfinite(value))
        return;
    // The slider works in percent, so 150 becomes a zoom of 1.5. The tab is written before the
    // event is raised, because the event carries no zoom and the board's handler reads its
    // viewport instead.
    m_model->setZoom(value / 100);
    PanzoomEvent event(PanzoomEvent::VISIBLE_AREA_CHANGED);
    m_events.dispatchEvent(event);
}

QString TopMenubar::formatNumber(double value) const
{
    // NaN and infinity have no integer form to round to, so they give an empty text.
    if (!std::isfinite(value))
        return {};
    QLocale locale(GlobalModel::language() == QLatin1String("en") ? QLocale::English : QLocale::Persian);
    // Without this option 1234.6, rounded to 1235, would be shown with a thousands separator.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(qint64(std::llround(value)));
}
