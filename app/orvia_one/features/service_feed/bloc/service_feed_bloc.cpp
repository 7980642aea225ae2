/*
 * Loads the rows of one service feed tab, shows them and keeps them in step with later changes. A
 * fetch waits for sign-in where needed, may show cached rows first, then loads through the
 * prefetcher or, for chosen Qobuz genres, straight from the source. Cloud rows form a tail behind
 * the service's rows, counted in m_orviaSectionCount so that it can be replaced. Loads share
 * m_fetchGeneration: a load that resumes with an older number must not show its rows. Artist
 * images, patches, favourites and playlist edits then change the loaded state, and a device change
 * starts over.
 */
#include "orvia_one/features/service_feed/bloc/service_feed_bloc.h"

#include "core/clock.h"
#include "core/detach.h"
#include "core/error_value.h"
#include "core/event_controller.h"
#include "orvia_one/features/service_feed/bloc/service_feed_tab_cache.h"
#include "orvia_one/shared/feed/feed_module_merge.h"
#include "sources/content_artist_image_fill.h"
#include "usecases/playlist/playlist_service_ids.h"

#include <QPointer>

#include <chrono>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

using Service = ServiceFeedProfile::Service;
using Phase = ServiceFeedState::Phase;

constexpr auto EmptyRecheckDelay = 2s;

// The rows a load delivers; none when it fails (the holder decides what a failure means).
QCoro::Task<std::optional<QList<ContentModule>>> rowsOrNone(QCoro::Task<QList<ContentModule>> load)
{
    // Turns a throwing load into nullopt, so callers can tell a failure from a load that succeeded
    // with no rows.
    try {
        QList<ContentModule> rows = co_await std::move(load);
        co_return rows;
    } catch (...) {
        co_return std::nullopt;
    }
}

void replyWith(const std::optional<ServiceFeedReply> &completer, ResultValue<> value)
{
    safeComplete(completer, std::move(value));
}

void replySuccess(const std::optional<ServiceFeedReply> &completer)
{
    replyWith(completer, ResultValue<>::fromSuccess(true));
}

// The answer when no rows came of the request: signed out, failed, or put off to a later recheck.
// It carries neither the success value nor an error.
void replyEmpty(const std::optional<ServiceFeedReply> &completer)
{
    replyWith(completer, ResultValue<>{});
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The base is built first, so hydrated() reads the parameters before they are moved from. The tab
// cache is built from the members instead, as the parameters are empty shells by then.
ServiceFeedBloc::ServiceFeedBloc(ServiceFeedProfile profile, ServiceFeedPort port, QObject *parent)
    : Bloc(hydrated(profile, port), parent)
    , m_profile(std::move(profile))
    , m_port(std::move(port))
    , m_tabCache(std::make_unique<ServiceFeedTabCache>(
          m_profile, *m_port.source, *m_port.access, m_port.cache, m_port.clock))
    , m_favoriteRows(
          m_profile.service == Service::bugs ? FavoriteRows::bugs() : FavoriteRows::tidal())
{
    // A newer fetch restarts this handler. The older one can still resume after an await, which is
    // why the fetch steps test emitter.isDone() before they emit.
    on(&ServiceFeedBloc::onFetch, restartable());
    on(&ServiceFeedBloc::onPlay);
    on(&ServiceFeedBloc::onOrviaLoad);
    on(&ServiceFeedBloc::onPatchModules);
    on(&ServiceFeedBloc::onFillArtistImages);
    on(&ServiceFeedBloc::onLocalFavorite);
    on(&ServiceFeedBloc::onEditedPlaylist);
    if (m_port.events) {
        m_deviceChangedSub = subscribeDeviceChanged(*m_port.events,
            [self = QPointer(this)](const DeviceChangedEvent &event) -> QCoro::Task<> {
                // The event may arrive after the bloc is gone, so it is held weakly.
                if (!self)
                    return bloc_detail::doneTask();
                return self->onDeviceChanged(event);
            });
    }
}

ServiceFeedBloc::~ServiceFeedBloc() = default;

void ServiceFeedBloc::close()
{
    // Cancelled first, so that no device change reaches the bloc while it closes.
    m_deviceChangedSub.cancel();
    Bloc::close();
}

ServiceFeedState ServiceFeedBloc::hydrated(
    const ServiceFeedProfile &profile, const ServiceFeedPort &port)
{
    // Genre loads bypass the prefetcher, so with saved genres its snapshot could show rows for
    // another selection. The tab then starts without rows.
    if (profile.service == Service::qobuz && !port.source->savedGenreIds().isEmpty())
        return {};
    std::optional<QList<ContentModule>> rows = port.prefetch->snapshot();
    if (!rows || rows->isEmpty())
        return {};
    return ServiceFeedState::loaded(std::move(*rows));
}

bool ServiceFeedBloc::isLoading() const
{
    // The initial phase counts as loading too, so a tab that has not fetched yet does not look
    // empty.
    return state().phase != Phase::Loaded;
}

QString ServiceFeedBloc::emptyText() const
{
    // Loaded rows hide the text, even after a failed reload; it tells a failed first load from a
    // list that is really empty.
    if (!state().isLoaded() || !state().modules.isEmpty())
        return {};
    return state().failed ? u"load_failed"_s : u"list_empty"_s;
}

bool ServiceFeedBloc::hasFailed() const
{
    return state().isLoaded() && state().modules.isEmpty() && state().failed;
}

QString ServiceFeedBloc::cacheKey() const
{
    return m_tabCache->key();
}

void ServiceFeedBloc::persist(QList<ContentModule> modules)
{
    m_tabCache->persist(std::move(modules));
}

QCoro::Task<bool> ServiceFeedBloc::hasUsableCache()
{
    // Rows already shown make asking the cache needless.
    if (state().isLoaded())
        co_return true;
    QPointer self(this);
    QCoro::Task<bool> asking = m_tabCache->hasUsableCache();
    const bool usable = co_await std::move(asking);
    if (!self)
        co_return false;
    co_return usable;
}

void ServiceFeedBloc::patchOrviaModules(QList<ContentModule> modules)
{
    // Kugou takes patches on its my tab alone. For other services the my tab replaces rows by
    // title, while the home tab merges them and counts the added ones as cloud rows.
    if (m_profile.service == Service::kugou) {
        if (m_profile.my)
            add(PatchModulesEvent{std::move(modules), true});
        return;
    }
    if (m_profile.home || m_profile.my)
        add(PatchModulesEvent{std::move(modules), m_profile.my});
}

void ServiceFeedBloc::refreshOrviaSections()
{
    if (m_profile.home && m_port.source->hasOrviaSections())
        add(OrviaLoadEvent{});
}

void ServiceFeedBloc::applyLocalFavorite(const ContentFavoriteChangedEvent &event)
{
    if (m_profile.hasFavoritePatches() && event.platformSynced)
        add(LocalFavoriteEvent{event});
}

void ServiceFeedBloc::applyEditedMyPlaylist(const PlaylistEditedEvent &event)
{
    // Checked again in onEditedPlaylist, which handles the event later and dereferences the item.
    if (m_profile.service == Service::tidal && m_profile.my && event.item
        && isTidalMyPlaylist(*event.item))
        add(EditedPlaylistEvent{event});
}

// A load already waiting for its rows still runs and answers its caller; its rows are just not
// shown.
void ServiceFeedBloc::dropRunningLoads()
{
    // Every later step of a load compares the generation it started with.
    ++m_fetchGeneration;
}

QCoro::Task<ResultValue<>> ServiceFeedBloc::blocToFetch(bool silent, QString genreIds)
{
    ServiceFeedReply reply;
    // The event takes a copy of the reply, and completing that copy finishes the future returned
    // here.
    add(ServiceFeedFetchEvent{.completer = reply,
        .waitForAuth = false,
        .silent = silent,
        .genreIds = std::move(genreIds)});
    return reply.future();
}

QCoro::Task<ResultValue<>> ServiceFeedBloc::blocToPlay(ContentItem item, QueuePlayMode mode)
{
    ServiceFeedReply reply;
    add(ServiceFeedPlayEvent{.item = std::move(item), .completer = reply, .mode = mode});
    return reply.future();
}

bool ServiceFeedBloc::waitsForSync(const ServiceFeedFetchEvent &event) const
{
    // Apple Music also waits when the caller did not ask for it, as long as its account sync is
    // running.
    if (event.waitForAuth)
        return true;
    return m_profile.service == Service::appleMusic && m_port.access->accountSyncRunning();
}

QCoro::Task<QList<ContentModule>> ServiceFeedBloc::cloudRows()
{
    // Tabs without cloud rows get an empty list, so callers can append the result without asking
    // first.
    if (!m_profile.home || !m_port.source->hasOrviaSections())
        co_return {};
    QPointer self(this);
    // The cloud rows are extras: a failure only leaves them out.
    QCoro::Task<std::optional<QList<ContentModule>>> loading
        = rowsOrNone(m_port.source->orviaSections());
    const std::optional<QList<ContentModule>> rows = co_await std::move(loading);
    if (!self)
        co_return {};
    co_return rows.value_or(QList<ContentModule>());
}

QCoro::Task<> ServiceFeedBloc::onFetch(ServiceFeedFetchEvent event, Emitter emitter)
{
    QPointer self(this);
    if (waitsForSync(event)) {
        // The answer is read again below from the sign-in holder itself.
        QCoro::Task<bool> waiting = m_port.access->awaitAuthReady();
        co_await std::move(waiting);
        // The event lives in the coroutine's own frame, so its caller can be answered even when
        // the bloc is gone.
        if (!self || emitter.isDone()) {
            replyEmpty(event.completer);
            co_return;
        }
    }
    const bool signedIn = m_port.access->signedIn();
    if (!signedIn) {
        // After a device change, a signed-out Apple Music tab gives up its loaded rows and shows
        // loading. Other services keep what they show, and an initial state turns to loading for
        // all of them.
        const bool overLoaded = m_profile.service == Service::appleMusic && event.waitForAuth;
        if (state().phase == Phase::Initial || (overLoaded && state().phase == Phase::Loaded))
            emitter(ServiceFeedState{Phase::Loading});
        replyEmpty(event.completer);
        co_return;
    }
    if (event.waitForAuth && !state().isLoaded())
        emitter(ServiceFeedState{Phase::Loading});
    // Taken before the cache is read, because cached rows are not those of the chosen genres.
    if (m_profile.service == Service::qobuz && !event.genreIds.isEmpty()) {
        QCoro::Task<> genres = fetchGenres(std::move(event), emitter);
        co_await std::move(genres);
        co_return;
    }
    // Cached rows fill the tab while the real load runs. A fetch that waits for sign-in skips
    // them, as it follows a device change that clears the cache.
    if (!event.waitForAuth && !state().isLoaded()) {
        QCoro::Task<std::optional<ServiceFeedState>> reading = m_tabCache->consume();
        const std::optional<ServiceFeedState> cached = co_await std::move(reading);
        if (!self)
            co_return;
        if (cached && !emitter.isDone())
            emitter(*cached);
    }
    QCoro::Task<> loading = fetchThroughPrefetcher(std::move(event), emitter);
    co_await std::move(loading);
}

QCoro::Task<> ServiceFeedBloc::fetchThroughPrefetcher(ServiceFeedFetchEvent event, Emitter emitter)
{
    QPointer self(this);
    // Must come before get(), which could otherwise hand back the rows prefetched earlier.
    m_port.prefetch->invalidate();
    const quint64 generation = ++m_fetchGeneration;
    // Read before the wait, since the state may change meanwhile. Cached rows shown by onFetch
    // count as loaded here.
    const bool keepTail = state().isLoaded() || event.silent;
    QCoro::Task<std::optional<QList<ContentModule>>> getting = rowsOrNone(m_port.prefetch->get());
    const std::optional<QList<ContentModule>> loaded = co_await std::move(getting);
    if (!self)
        co_return;
    const bool superseded = emitter.isDone() || m_fetchGeneration != generation;
    if (!loaded) {
        prefetchFailed(superseded, event.completer, emitter);
        co_return;
    }
    QList<ContentModule> list = *loaded;
    // The rows did arrive, so the caller hears success although a newer load decides what is
    // shown.
    if (superseded) {
        replySuccess(event.completer);
        co_return;
    }
    // Kugou shows its rows without a cloud tail and fills the artist images within the same fetch.
    if (m_profile.service == Service::kugou) {
        QCoro::Task<> rest
            = fetchSimplified(std::move(list), std::move(event.completer), emitter, generation);
        co_await std::move(rest);
        co_return;
    }
    // With rows on screen, or for a silent fetch, the cloud rows are awaited and both parts go out
    // in one state, so the tail does not vanish and come back. Otherwise the service's rows show
    // at once and the cloud rows follow through OrviaLoadEvent.
    if (keepTail) {
        QCoro::Task<> rest
            = showWithCloudRows(std::move(list), event.completer, emitter, generation);
        co_await std::move(rest);
        co_return;
    }
    const bool apple = m_profile.service == Service::appleMusic;
    // An empty first answer after a device change is not believed yet: the tab stays loading and
    // one more fetch follows. The flag stops a second empty answer from starting another round.
    if (apple && event.waitForAuth && list.isEmpty() && !m_emptyRecheckUsed) {
        emitter(ServiceFeedState{Phase::Loading});
        replyEmpty(event.completer);
        detach(scheduleEmptyRecheck(), u"serviceFeed.emptyRecheck"_s);
        co_return;
    }
    // Rows that appeared during the wait are worth more than an empty answer, so they stay.
    if (m_profile.service == Service::qobuz && list.isEmpty() && state().isLoaded()
        && !state().modules.isEmpty()) {
        replySuccess(event.completer);
        co_return;
    }
    // These rows have no cloud tail yet. A count left from before would make onOrviaLoad cut off
    // service rows.
    m_orviaSectionCount = 0;
    m_appliedGenreIds.clear();
    emitter(ServiceFeedState::loaded(list));
    replySuccess(event.completer);
    if (m_port.source->hasOrviaSections() && (m_profile.home || apple))
        add(OrviaLoadEvent{});
    queueFillArtistImages(list, generation);
}

void ServiceFeedBloc::prefetchFailed(
    bool superseded, const std::optional<ServiceFeedReply> &completer, const Emitter &emitter)
{
    // A replaced load must not touch the state. With rows on screen a failure keeps them and ends
    // a running refresh mark.
    if (superseded) {
        replyEmpty(completer);
    } else if (state().isLoaded()) {
        if (state().refreshing)
            emitter(ServiceFeedState::loaded(state().modules));
        replyEmpty(completer);
    } else {
        // Nothing shows: say that the load failed; pull to refresh retries.
        emitter(ServiceFeedState{Phase::Loaded, {}, false, true});
        replyEmpty(completer);
    }
}

QCoro::Task<> ServiceFeedBloc::showWithCloudRows(QList<ContentModule> list,
    std::optional<ServiceFeedReply> completer, Emitter emitter, quint64 generation)
{
    QPointer self(this);
    QCoro::Task<QList<ContentModule>> clouding = cloudRows();
    const QList<ContentModule> cloud = co_await std::move(clouding);
    if (!self)
        co_return;
    // Checked again because the cloud rows took another wait, during which a newer load may have
    // started.
    if (emitter.isDone() || m_fetchGeneration != generation) {
        replySuccess(completer);
        co_return;
    }
    const bool nothing = list.isEmpty() && cloud.isEmpty();
    // For these profiles nothing at all means still loading, so the list_empty text does not
    // appear.
    if (m_profile.hasClassicsRule() && nothing && !state().isLoaded()) {
        emitter(ServiceFeedState{Phase::Loading});
        replyEmpty(completer);
        co_return;
    }
    // Same single recheck as in fetchThroughPrefetcher, for loads that also asked for cloud rows.
    if (m_profile.service == Service::appleMusic && nothing && !m_emptyRecheckUsed) {
        emitter(ServiceFeedState{Phase::Loading});
        replyEmpty(completer);
        detach(scheduleEmptyRecheck(), u"serviceFeed.emptyRecheck"_s);
        co_return;
    }
    if (m_profile.service == Service::qobuz && nothing && state().isLoaded()
        && !state().modules.isEmpty()) {
        replySuccess(completer);
        co_return;
    }
    // Remembers the length of the tail: 6 service rows and 2 cloud rows give 8 with a count of 2,
    // so a later refresh keeps the first 6.
    m_orviaSectionCount = int(cloud.size());
    list.append(cloud);
    m_appliedGenreIds.clear();
    emitter(ServiceFeedState::loaded(list));
    replySuccess(completer);
    queueFillArtistImages(list, generation);
}

QCoro::Task<> ServiceFeedBloc::fetchGenres(ServiceFeedFetchEvent event, Emitter emitter)
{
    QPointer self(this);
    const quint64 generation = ++m_fetchGeneration;
    // Rows already shown stay, marked as refreshing; each way out below that leaves this state
    // current has to clear the mark.
    if (state().isLoaded())
        emitter(ServiceFeedState::loaded(state().modules, true));
    else
        emitter(ServiceFeedState{Phase::Loading});
    std::optional<QList<ContentModule>> loaded;
    {
        QCoro::Task<std::optional<QList<ContentModule>>> loading
            = rowsOrNone(m_port.source->genreFeed(event.genreIds));
        loaded = co_await std::move(loading);
    }
    if (!self)
        co_return;
    const bool failed = !loaded;
    const QList<ContentModule> list = loaded.value_or(QList<ContentModule>());
    const bool superseded = emitter.isDone() || m_fetchGeneration != generation;
    if (failed) {
        // The old rows come back without the refresh mark; with none to show, the state says that
        // the load failed.
        if (!superseded) {
            emitter(state().isLoaded() ? ServiceFeedState::loaded(state().modules)
                                       : ServiceFeedState{Phase::Loaded, {}, false, true});
        }
        replyEmpty(event.completer);
        co_return;
    }
    if (superseded) {
        // Dropped without a newer fetch taking over: the rows shown are no longer refreshing.
        if (!emitter.isDone() && state().refreshing)
            emitter(ServiceFeedState::loaded(state().modules));
        replySuccess(event.completer);
        co_return;
    }
    m_orviaSectionCount = 0;
    // Set before the images are queued: while it is not empty, the image steps do not write the
    // rows to the cache.
    m_appliedGenreIds = event.genreIds;
    emitter(ServiceFeedState::loaded(list));
    replySuccess(event.completer);
    if (m_profile.home && m_port.source->hasOrviaSections())
        add(OrviaLoadEvent{});
    queueFillArtistImages(list, generation);
}

QCoro::Task<> ServiceFeedBloc::fetchSimplified(QList<ContentModule> list,
    std::optional<ServiceFeedReply> completer, Emitter emitter, quint64 generation)
{
    QPointer self(this);
    // The rows show before the images are asked for, so a slow image load does not hold up the tab
    // or the caller.
    emitter(ServiceFeedState::loaded(list));
    replySuccess(completer);
    if (!m_port.source->fillsArtistImages()) {
        persist(list);
        co_return;
    }
    QCoro::Task<std::optional<QList<ContentModule>>> filling
        = rowsOrNone(m_port.source->fillArtistImages(list));
    const std::optional<QList<ContentModule>> filled = co_await std::move(filling);
    if (!self)
        co_return;
    // Failed images still leave good rows, and those are cached without the pictures.
    if (!filled) {
        persist(state().isLoaded() ? state().modules : list);
        co_return;
    }
    if (emitter.isDone() || m_fetchGeneration != generation || !state().isLoaded())
        co_return;
    // Merged into the rows shown now, not into the list loaded earlier, so a patch made during the
    // wait is kept.
    const std::optional<QList<ContentModule>> merged
        = mergeFilledArtistImageModules(state().modules, *filled);
    if (merged)
        emitter(ServiceFeedState::loaded(*merged));
    persist(merged ? *merged : state().modules);
}

QCoro::Task<> ServiceFeedBloc::scheduleEmptyRecheck()
{
    // Set before the wait, so a second empty answer within the delay does not plan another
    // recheck. A device change sets it back.
    m_emptyRecheckUsed = true;
    QPointer self(this);
    if (!m_port.clock)
        co_return;
    QCoro::Task<> waiting = m_port.clock->delay(EmptyRecheckDelay);
    co_await std::move(waiting);
    // The tab may have been closed during the delay, and a closed bloc must get no new event.
    if (!self || isClosed())
        co_return;
    m_port.prefetch->invalidate();
    add(ServiceFeedFetchEvent{});
}

void ServiceFeedBloc::queueFillArtistImages(QList<ContentModule> modules, quint64 generation)
{
    // With images to fill, onFillArtistImages does the caching afterwards, so the rows are written
    // once with their pictures. Otherwise they are written now, unless genres filter them.
    if (m_port.source->fillsArtistImages())
        add(FillArtistImagesEvent{generation, std::move(modules)});
    else if (m_appliedGenreIds.isEmpty())
        persist(state().modules);
}

QCoro::Task<> ServiceFeedBloc::onFillArtistImages(FillArtistImagesEvent event, Emitter emitter)
{
    // A newer load has its own image event, so asking for these images would be wasted.
    if (event.generation != m_fetchGeneration)
        co_return;
    QPointer self(this);
    QCoro::Task<std::optional<QList<ContentModule>>> filling
        = rowsOrNone(m_port.source->fillArtistImages(event.modules));
    const std::optional<QList<ContentModule>> filled = co_await std::move(filling);
    if (!self || emitter.isDone())
        co_return;
    // Rows of a genre-filtered load are not what the cache key names.
    const bool writes = m_appliedGenreIds.isEmpty();
    if (!filled) {
        if (state().isLoaded() && writes)
            persist(state().modules);
        co_return;
    }
    // The load may have been replaced while the images came. The same number means the rows shown
    // still stem from it, apart from patches.
    if (event.generation != m_fetchGeneration || !state().isLoaded())
        co_return;
    const std::optional<QList<ContentModule>> merged
        = mergeFilledArtistImageModules(state().modules, *filled);
    // Images do not end a refresh, so its mark is carried over.
    if (merged)
        emitter(ServiceFeedState::loaded(*merged, state().refreshing));
    if (writes)
        persist(merged ? *merged : state().modules);
}

QCoro::Task<> ServiceFeedBloc::onOrviaLoad(OrviaLoadEvent, Emitter emitter)
{
    if (!state().isLoaded() || !m_port.source->hasOrviaSections() || !m_profile.home)
        co_return;
    QPointer self(this);
    // Noted but not raised: a cloud refresh gives way to a fetch started meanwhile and does not
    // cancel one.
    const quint64 generation = m_fetchGeneration;
    QCoro::Task<std::optional<QList<ContentModule>>> loading
        = rowsOrNone(m_port.source->orviaSections());
    const std::optional<QList<ContentModule>> fresh = co_await std::move(loading);
    // A failed cloud load ends here too, leaving the old tail in place.
    if (!self || !fresh || emitter.isDone() || m_fetchGeneration != generation
        || !state().isLoaded())
        co_return;
    const QList<ContentModule> &cloud = *fresh;
    QList<ContentModule> base = state().modules;
    // Cuts the old tail before adding the new one: 10 rows with a count of 3 leave 7. The lower
    // bound covers a state with fewer rows than the count.
    if (m_orviaSectionCount >= 1)
        base = base.mid(0, std::max<qsizetype>(0, base.size() - m_orviaSectionCount));
    if (cloud.isEmpty()) {
        m_orviaSectionCount = 0;
        // No cloud rows now, so the state is sent and cached only if an old tail was really cut.
        if (base.size() < state().modules.size()) {
            emitter(ServiceFeedState::loaded(base));
            persist(base);
        }
        co_return;
    }
    m_orviaSectionCount = int(cloud.size());
    base.append(cloud);
    emitter(ServiceFeedState::loaded(base));
    persist(base);
}

void ServiceFeedBloc::onPatchModules(PatchModulesEvent event, Emitter emitter)
{
    if (!state().isLoaded())
        return;
    const QList<ContentModule> current = state().modules;
    QList<ContentModule> rows;
    if (event.replace) {
        rows = replaceModulesByTitle(current, event.modules);
        // A reload can lag behind a favourite just changed; without this step the replaced row
        // would undo it on screen.
        if (m_profile.hasFavoritePatches())
            rows = applyPendingFavorites(m_favoriteRows, rows, event.modules, m_pending);
    } else {
        rows = mergeContentModules(current, event.modules);
        // Growth counts as cloud tail, so 6 rows merged into 8 raise the count by 2 and the next
        // cloud refresh replaces them.
        m_orviaSectionCount += int(rows.size() - current.size());
    }
    emitter(ServiceFeedState::loaded(rows));
    // Hands the patched rows to the prefetcher, so its next snapshot does not bring back the old
    // favourites.
    if (m_profile.hasFavoritePatches())
        m_port.prefetch->replace(rows);
    persist(rows);
}

void ServiceFeedBloc::onLocalFavorite(LocalFavoriteEvent event, Emitter emitter)
{
    if (!state().isLoaded())
        return;
    // Changes the shown state and m_pending alone; the prefetcher and the cache are not written
    // here. None means the item has no row, and nothing is emitted.
    std::optional<QList<ContentModule>> rows
        = applyLocalFavoriteChange(m_favoriteRows, state().modules, event.change, m_pending);
    if (rows)
        emitter(ServiceFeedState::loaded(std::move(*rows)));
}

void ServiceFeedBloc::onEditedPlaylist(EditedPlaylistEvent event, Emitter emitter)
{
    if (!state().isLoaded() || !event.edit.item || !isTidalMyPlaylist(*event.edit.item))
        return;
    const QList<ContentModule> rows = withEditedMyPlaylist(state().modules, event.edit);
    emitter(ServiceFeedState::loaded(rows));
    // Keeps the edit in the prefetched rows as well, since a tab made later may start from their
    // snapshot.
    m_port.prefetch->replace(rows);
}

QCoro::Task<> ServiceFeedBloc::onPlay(ServiceFeedPlayEvent event, Emitter)
{
    std::optional<ErrorValue> failure;
    try {
        // Nothing after this wait touches the bloc, just the event in the coroutine's frame, so no
        // weak pointer is needed.
        QCoro::Task<> playing = m_port.source->play(event.item, event.mode);
        co_await std::move(playing);
    } catch (...) {
        // Converted inside the handler, where the current exception can still be read; the reply
        // follows after it.
        failure = ErrorValue::fromException(std::current_exception());
    }
    if (failure)
        replyWith(event.completer, ResultValue<>::fromError(*failure));
    else
        replySuccess(event.completer);
}

QCoro::Task<> ServiceFeedBloc::onDeviceChanged(DeviceChangedEvent)
{
    if (isClosed())
        co_return;
    // Old rows are dropped from the prefetcher and the cache before the new fetch. The clearing
    // runs on its own, which is fine because a fetch that waits for sign-in does not read the
    // cache.
    m_port.prefetch->invalidate();
    if (m_port.cache)
        detach(m_tabCache->clearAll(), u"serviceFeed.clearCache"_s);
    // A new device state gets its own single recheck for an empty answer.
    m_emptyRecheckUsed = false;
    add(ServiceFeedFetchEvent{
        .completer = {}, .waitForAuth = true, .silent = false, .genreIds = {}});
}

} // namespace orvia

#include "moc_service_feed_bloc.cpp"
