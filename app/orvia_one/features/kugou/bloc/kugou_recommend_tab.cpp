/*
 * Connects the recommendations bloc to the app around it: sign-in changes, tab settling, streamer
 * changes and filter picks end as events on the bloc, and card taps as calls to the support
 * object. The first load starts in the constructor, or in followSignIn when the sign-in comes
 * later. Tab settling and streamer changes have no effect until bindFeedTab has run, since the
 * refresh helper and the subscription are made there.
 */
#include "orvia_one/features/kugou/bloc/kugou_recommend_tab.h"

#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/kugou/bloc/kugou_perfection_filter.h"
#include "ui_kit/feed_tab_refresh.h"
#include "ui_kit/grid_columns.h"

#include <QPointer>

namespace orvia {
namespace {
namespace ORVIA_UNIT {

// The hook wants a task, but the reload is only an event on the bloc, so this ends without waiting
// for the page. Once the tab is destroyed the pointer is null and nothing happens.
QCoro::Task<> refreshed(QPointer<KugouRecommendTab> tab, bool fromDeviceChanged)
{
    if (tab)
        tab->onFeedTabRefresh(fromDeviceChanged);
    co_return;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

KugouRecommendTab::KugouRecommendTab(KugouRecommendTabInputs inputs, QObject *parent)
    : QObject(parent)
    , m_inputs(std::move(inputs))
    , m_bloc(new KugouRecommendBloc(m_inputs.port, this))
{
    // The starting value against which followSignIn measures later changes; being signed in
    // already, it does not load a second time.
    m_wasSignedIn = m_inputs.app && m_inputs.app->isSignedIn();
    if (auto *holder = qobject_cast<BlocBase *>(m_inputs.signIn))
        connect(holder, &BlocBase::stateChanged, this, &KugouRecommendTab::followSignIn);
    if (m_wasSignedIn)
        m_bloc->add(KugouRecommendFetchEvent{.showLoading = true});
}

KugouRecommendTab::~KugouRecommendTab()
{
    // The subscription goes first because its handler uses this tab and m_feedTab without a check.
    // The bloc is a child object, so it is still alive when closed below.
    m_deviceChanges.cancel();
    if (m_feedTab)
        m_feedTab->dispose();
    m_bloc->close();
}

void KugouRecommendTab::bindFeedTab(FeedTabController *tabs, int tabIndex)
{
    if (!tabs)
        return;
    // Helper and subscription are made once, with the tabIndex of the first call. A later call
    // only passes on the new control, so streamer changes are not handled twice.
    if (!m_feedTab) {
        std::function<void(std::function<QCoro::Task<>()>)> runDeviceRefresh;
        if (KugouRecommendSupport *app = m_inputs.app) {
            runDeviceRefresh = [app](std::function<QCoro::Task<>()> reload) {
                app->runDeviceRefresh(std::move(reload));
            };
        }
        m_feedTab = std::make_unique<FeedTabRefresh>(FeedTabRefresh::Hooks{.feedTabIndex = tabIndex,
            .refreshOnDeviceChange = true,
            .onFeedTabRefresh
            = [self = QPointer(this)](
                  bool fromDeviceChanged) { return refreshed(self, fromDeviceChanged); },
            .runDeviceRefresh = std::move(runDeviceRefresh)});
        if (m_inputs.events) {
            m_deviceChanges = m_inputs.events->subscribe<DeviceChangedEvent>(
                this, [this](const DeviceChangedEvent &event) {
                    m_feedTab->deviceChanged(event.sameDevice, event.resync);
                });
        }
    }
    m_feedTab->updateFeedTabController(tabs);
}

// Only the step from signed out to signed in loads: the sequence false, true, true gives one
// fetch. Signing out leaves the list as it is and stores false, which arms the next sign-in.
void KugouRecommendTab::followSignIn()
{
    const bool signedIn = m_inputs.app && m_inputs.app->isSignedIn();
    if (signedIn && !m_wasSignedIn)
        m_bloc->add(KugouRecommendFetchEvent{.showLoading = true});
    m_wasSignedIn = signedIn;
}

void KugouRecommendTab::onFeedTabRefresh(bool fromDeviceChanged)
{
    // A page still in its first load does not count as loaded, so settling on it starts a newer
    // fetch that overtakes the running one.
    if (fromDeviceChanged || !m_bloc->isLoaded())
        m_bloc->add(KugouRecommendFetchEvent{.showLoading = false});
}

void KugouRecommendTab::openItem(int row)
{
    const QList<ContentItem> &items = m_bloc->state().items;
    // The row comes from QML and may not fit the current list: with 50 items, 0 to 49 pass, while
    // -1 and 50 are ignored.
    if (row >= 0 && row < items.size() && m_inputs.app)
        m_inputs.app->openAlbum(items.at(row));
}

int KugouRecommendTab::columnsFor(qreal width) const
{
    GridColumns *columns = m_inputs.gridColumns;
    if (!columns)
        return 1;
    return columns->contentAllGridColumns(width, columns->isCoverLarge(), columns->smallColumns());
}

KugouPerfectionFilter *KugouRecommendTab::createFilter(QObject *popover)
{
    if (m_bloc->state().tagGroups.isEmpty())
        return nullptr;
    return new KugouPerfectionFilter(m_bloc->state().tagGroups, m_bloc->state().filter, popover);
}

void KugouRecommendTab::applyFilter(KugouPerfectionFilter *filter)
{
    if (filter)
        m_bloc->blocToApplyFilter(filter->selected());
}

QPointF KugouRecommendTab::filterPlacement(QPointF anchor, QSizeF size)
{
    return KugouPerfectionFilter::placement(anchor, size);
}

} // namespace orvia

#include "moc_kugou_recommend_tab.cpp"
