/*
 * Connects three list pages to their state holders. On each change of state a controller copies
 * the rows into its list models and then emits its own stateChanged, from which QML rereads the
 * properties. Actions travel the other way as events or direct calls, after a check of the index
 * against current data, and where they return an outcome it is a bool in which a failure is simply
 * false. Each controller owns its holder and closes it in the destructor.
 */
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_list_views.h"

#include "core/busy_completer_run.h"
#include "core/busy_controller.h"
#include "core/detach.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_all_bloc.h"
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_country_detail_bloc.h"
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_list_models.h"
#include "orvia_one/router/url_router.h"
#include "orvia_one/shared/radio/vuruz_irido_category_bloc.h"
#include "orvia_one/shared/radio/vuruz_irido_channel_list_model.h"
#include "orvia_one/shared/radio/vuruz_irido_pickers.h"
#include "ui_kit/grid_columns.h"

#include <QPointer>
#include <QQmlEngine>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Whether `reply` answered true; a failure counts as false and shows nothing.
QCoro::Task<bool> answeredTrue(QCoro::Task<ResultValue<bool>> reply)
{
    // A result without data and an exception both end as false, so callers can await this without
    // a handler of their own.
    try {
        const ResultValue<bool> answer = co_await std::move(reply);
        co_return answer.data.value_or(false);
    } catch (const std::exception &) {
        co_return false;
    }
}

// Adds the event `make(reply)` to `bloc` under the busy overlay when there is one.
template<typename Bloc, typename Make>
QCoro::Task<bool> busySend(BusyController *busy, Bloc *bloc, Make make)
{
    // Without an overlay the event goes out directly. It carries a copy of the reply whose future
    // is awaited here, so the event's handler must complete that reply for the caller to get an
    // answer.
    if (!busy) {
        VuruzIridoListReply reply;
        bloc->add(make(reply));
        return answeredTrue(reply.future());
    }
    // The lambda holds the bare bloc pointer, so the bloc must still exist when the run calls it.
    return answeredTrue(busyCompleterRun(
        *busy, [bloc, make](VuruzIridoListReply reply) { bloc->add(make(reply)); }));
}

// Gives callers with nothing to do a task that answers false, so QML receives a task on every
// path.
QCoro::Task<bool> noListSend()
{
    co_return false;
}

void pushRoute(UrlRouter *router, const VuruzIridoRoute &route)
{
    // Without a router the request is dropped. The push is detached, so the caller goes on without
    // waiting for the new page.
    if (router)
        detach(router->push(route.location, route.extra), u"vuruzIrido.push"_s);
}

// Pins the objects to C++ ownership; otherwise the QML engine's garbage collector could delete one
// that a unique_ptr here also deletes.
void ownedByCpp(std::initializer_list<QObject *> objects)
{
    for (QObject *object : objects)
        QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// ---- all channels ----

VuruzIridoAllViewController::VuruzIridoAllViewController(std::unique_ptr<VuruzIridoAllBloc> bloc,
    VuruzIridoAllExtra extra, VuruzIridoViewController::Services services, QObject *parent)
    : QObject(parent)
    , m_bloc(std::move(bloc))
    , m_extra(std::move(extra))
    , m_in(std::move(services))
    , m_channels(std::make_unique<VuruzIridoChannelListModel>(VuruzIridoTileKind::pcListTile))
{
    ownedByCpp({m_channels.get()});
    connect(m_bloc.get(), &BlocBase::stateChanged, this, &VuruzIridoAllViewController::onState);
    if (m_in.events) {
        // Any favourite change, this list's own included, starts it again from the top.
        m_favoriteSubscription = m_in.events->subscribe<RadioFavoriteEvent>(
            this, [this](const RadioFavoriteEvent &) { m_bloc->add(VuruzIridoAllFetchEvent{}); });
    }
    // The signal reports only later changes, so this call brings in whatever state the holder
    // already has.
    onState();
}

VuruzIridoAllViewController::~VuruzIridoAllViewController()
{
    // Cancelled before the close, because its handler adds events to m_bloc and must not do so on
    // a closed holder.
    m_favoriteSubscription.cancel();
    m_bloc->close();
}

bool VuruzIridoAllViewController::supportsSort() const
{
    return m_bloc->supportsSort();
}

bool VuruzIridoAllViewController::initialLoading() const
{
    return m_bloc->state().isInitialLoading();
}

bool VuruzIridoAllViewController::empty() const
{
    // An empty list alone is not enough: it may still be loading for the first time or have
    // failed. Testing both keeps this from being true together with either of them.
    return !initialLoading() && !failed() && m_bloc->state().items.isEmpty();
}

bool VuruzIridoAllViewController::failed() const
{
    return m_bloc->state().isFailed();
}

bool VuruzIridoAllViewController::hasMore() const
{
    return !m_bloc->state().hasReachedMax;
}

bool VuruzIridoAllViewController::loadingMore() const
{
    return m_bloc->state().loadingMore;
}

QString VuruzIridoAllViewController::sortLabelKey() const
{
    return vuruzIridoSortLabelKey(m_bloc->state().sortType);
}

void VuruzIridoAllViewController::onState()
{
    // The rows go in before the signal, so a handler of stateChanged finds the list that belongs
    // to the new state.
    m_channels->setChannels(m_bloc->state().items);
    Q_EMIT stateChanged();
}

int VuruzIridoAllViewController::columns(qreal width) const
{
    // Default cover settings stand in when no grid column service was given.
    return vuruzIridoAllGridColumns(
        width, m_in.gridColumns ? m_in.gridColumns->cover() : CoverSettings{});
}

qreal VuruzIridoAllViewController::itemWidth(qreal width) const
{
    return vuruzIridoAllWebItemWidth(
        width, m_in.gridColumns ? m_in.gridColumns->cover() : CoverSettings{});
}

QmlCall VuruzIridoAllViewController::refresh()
{
    // The loading event is added ahead of the fetch, since the indicator belongs before the
    // result. The returned call reports whether the fetch answered true.
    m_bloc->add(VuruzIridoAllLoadingEvent{});
    return answeredTrue(m_bloc->fetch());
}

QCoro::QmlTask VuruzIridoAllViewController::loadMore()
{
    // A view may ask repeatedly while it is scrolled; a request during a running load or after the
    // last page answers false and adds no event.
    if (!hasMore() || loadingMore())
        return noListSend();
    return busySend(m_in.busy, m_bloc.get(),
        [](VuruzIridoListReply reply) { return VuruzIridoAllLoadMoreEvent{.completer = reply}; });
}

QCoro::QmlTask VuruzIridoAllViewController::play(int index)
{
    // Only the position goes into the event, so it is checked against the state's items, the list
    // it refers to.
    if (index < 0 || index >= m_bloc->state().items.size())
        return noListSend();
    return busySend(m_in.busy, m_bloc.get(), [index](VuruzIridoListReply reply) {
        return VuruzIridoAllPlayRequested{.position = index, .completer = reply};
    });
}

QCoro::QmlTask VuruzIridoAllViewController::toggleFavorite(int index)
{
    const QList<RadioChannel> &items = m_bloc->state().items;
    if (index < 0 || index >= items.size())
        return noListSend();
    return answeredTrue(m_bloc->toggleFavorite(items.at(index)));
}

QCoro::QmlTask VuruzIridoAllViewController::pickSort()
{
    return sortFromPicker();
}

QCoro::Task<bool> VuruzIridoAllViewController::sortFromPicker()
{
    if (!m_in.dialogs || !supportsSort())
        co_return false;
    // The page can be destroyed while the picker is open. After the wait, members are reached only
    // through this guard, which is null by then.
    QPointer self(this);
    const VuruzIridoSortType current = m_bloc->state().sortType;
    QCoro::Task<std::optional<VuruzIridoSortType>> picking
        = showVuruzIridoSortPicker(*m_in.dialogs, current, qtTrId("music_sorting"));
    const std::optional<VuruzIridoSortType> chosen = co_await std::move(picking);
    // The order is read again instead of using `current`, as it may have changed meanwhile. If the
    // picker opened on A and the list is now on B, choosing B does nothing while choosing A is a
    // real change. A dismissed picker gives no value and ends here too.
    if (!self || !chosen || *chosen == self->m_bloc->state().sortType)
        co_return false;
    // No member is touched after this wait, so finishing the coroutine does not depend on the page
    // still being there.
    QCoro::Task<bool> changing = answeredTrue(self->m_bloc->changeSort(*chosen));
    co_return co_await std::move(changing);
}

// ---- categories ----

VuruzIridoCategoryViewController::VuruzIridoCategoryViewController(
    std::unique_ptr<VuruzIridoCategoryBloc> bloc, VuruzIridoCategoryExtra extra,
    VuruzIridoViewController::Services services, QObject *parent)
    : QObject(parent)
    , m_bloc(std::move(bloc))
    , m_extra(std::move(extra))
    , m_in(std::move(services))
    , m_rows(std::make_unique<VuruzIridoExploreListModel>())
{
    ownedByCpp({m_rows.get()});
    connect(
        m_bloc.get(), &BlocBase::stateChanged, this, &VuruzIridoCategoryViewController::onState);
    onState();
}

VuruzIridoCategoryViewController::~VuruzIridoCategoryViewController()
{
    m_bloc->close();
}

bool VuruzIridoCategoryViewController::initialLoading() const
{
    return m_bloc->state().isInitialLoading();
}

bool VuruzIridoCategoryViewController::empty() const
{
    return !initialLoading() && !failed() && m_bloc->state().items.isEmpty();
}

bool VuruzIridoCategoryViewController::failed() const
{
    return m_bloc->state().isFailed();
}

void VuruzIridoCategoryViewController::retry()
{
    // Only sends the event; a success or another failure shows up through onState().
    m_bloc->add(VuruzIridoCategoryFetchEvent{});
}

bool VuruzIridoCategoryViewController::hasMore() const
{
    return !m_bloc->state().hasReachedMax;
}

bool VuruzIridoCategoryViewController::loadingMore() const
{
    return m_bloc->state().loadingMore;
}

void VuruzIridoCategoryViewController::onState()
{
    m_rows->setTiles(m_bloc->state().items);
    Q_EMIT stateChanged();
}

QCoro::QmlTask VuruzIridoCategoryViewController::loadMore()
{
    if (!hasMore() || loadingMore())
        return noListSend();
    return busySend(m_in.busy, m_bloc.get(), [](VuruzIridoListReply reply) {
        return VuruzIridoCategoryLoadMoreEvent{.completer = reply};
    });
}

void VuruzIridoCategoryViewController::open(int row)
{
    // Looks the row up in the model and not in the state's items, because setTiles() drops
    // repeats: for items A, A, B row 1 is B, while items.at(1) is still A.
    const std::optional<RadioCategory> category = m_rows->tileAt(row);
    // m_extra describes the list being shown, and the target depends on it: the same kind of row
    // can lead to channels or to a country page.
    if (category)
        pushRoute(m_in.router, vuruzIridoCategoryTarget(m_extra, *category));
}

// ---- one country ----

VuruzIridoCountryViewController::VuruzIridoCountryViewController(
    std::unique_ptr<VuruzIridoCountryDetailBloc> bloc, VuruzIridoCountryDetailExtra extra,
    VuruzIridoViewController::Services services, QObject *parent)
    : QObject(parent)
    , m_bloc(std::move(bloc))
    , m_extra(std::move(extra))
    , m_in(std::move(services))
    , m_regions(std::make_unique<VuruzIridoExploreListModel>())
    , m_channels(std::make_unique<VuruzIridoChannelListModel>(VuruzIridoTileKind::squareCard))
{
    ownedByCpp({m_regions.get(), m_channels.get()});
    connect(m_bloc.get(), &BlocBase::stateChanged, this, &VuruzIridoCountryViewController::onState);
    onState();
}

VuruzIridoCountryViewController::~VuruzIridoCountryViewController()
{
    // Members are destroyed in reverse order of declaration, so the list models go before the
    // holder; closing it here comes ahead of both.
    m_bloc->close();
}

bool VuruzIridoCountryViewController::initialLoading() const
{
    return m_bloc->state().isInitialLoading();
}

bool VuruzIridoCountryViewController::empty() const
{
    // Both lists must be empty after a finished load, so a country with regions but no channels
    // still shows its page.
    return m_bloc->state().isEmpty();
}

bool VuruzIridoCountryViewController::failed() const
{
    return m_bloc->state().isFailed();
}

void VuruzIridoCountryViewController::retry()
{
    m_bloc->add(VuruzIridoCountryDetailFetchEvent{});
}

void VuruzIridoCountryViewController::onState()
{
    // Both lists are replaced before the one signal, so its handlers see regions and channels of
    // the same state.
    m_regions->setTiles(m_bloc->state().regions);
    m_channels->setChannels(m_bloc->state().channels);
    Q_EMIT stateChanged();
}

QCoro::QmlTask VuruzIridoCountryViewController::play(int index)
{
    if (index < 0 || index >= m_bloc->state().channels.size())
        return noListSend();
    return busySend(m_in.busy, m_bloc.get(), [index](VuruzIridoListReply reply) {
        return VuruzIridoCountryDetailPlayRequested{.position = index, .completer = reply};
    });
}

QCoro::QmlTask VuruzIridoCountryViewController::toggleFavorite(int index)
{
    const QList<RadioChannel> &channels = m_bloc->state().channels;
    if (index < 0 || index >= channels.size())
        return noListSend();
    // The holder takes the channel by value, so its task keeps its own copy even if the state's
    // list is replaced while it waits.
    return answeredTrue(m_bloc->toggleFavorite(channels.at(index)));
}

void VuruzIridoCountryViewController::openRegion(int row)
{
    const std::optional<RadioCategory> region = m_regions->tileAt(row);
    if (region)
        pushRoute(m_in.router, vuruzIridoRegionChannels(region->id, region->name));
}

void VuruzIridoCountryViewController::openAllRegions()
{
    // The country's id becomes the list's parent id, which later makes a tapped region open its
    // channels and not another country page.
    pushRoute(m_in.router,
        vuruzIridoCountryRegions(m_extra.countryId, qtTrId("orvia_radio_explore_region")));
}

void VuruzIridoCountryViewController::openAllStations()
{
    // The country's id is passed in the region filter, so one channel list page serves both a
    // whole country and a single region.
    pushRoute(m_in.router,
        vuruzIridoRegionChannels(m_extra.countryId, qtTrId("orvia_radio_explore_stations")));
}

} // namespace orvia

#include "moc_vuruz_irido_list_views.cpp"
