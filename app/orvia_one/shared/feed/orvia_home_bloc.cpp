/*
 * Turns fetches, app events and late answers into successive states of one section feed, and keeps
 * a cached copy in step with most of them. A fetch passes through startFetch (cached copy or
 * cleared feed), the primary load, applyPrimary and followPrimary, then applySecondary once the
 * detached second load settles. Because other handlers can run at each suspension, the code after
 * one checks that the holder still exists and, in a fetch, that m_generation is still its own.
 * Recent rows that cannot be merged yet wait in m_pendingRecent until a primary answer is shown.
 * Patches, likes, edits and pictures are laid over the state of that moment, so they build on each
 * other's changes.
 */
#include "orvia_one/shared/feed/orvia_home_bloc.h"

#include "core/detach.h"
#include "core/logging.h"
#include "orvia_one/app_state/connection/device_switch_quiet_gate.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/events/playlist_event_matching.h"
#include "orvia_one/shared/feed/feed_module_merge.h"
#include "orvia_one/shared/feed/orvia_home_fetch_steps.h"
#include "sources/content_artist_image_fill.h"

#include <QPointer>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Lets hasUsableCache, which is not a coroutine itself, answer false without touching the cache
// guard.
QCoro::Task<bool> noCache()
{
    co_return false;
}

// Reduces a reply to the plain bool QML gets: true when it carries no error, whatever its data.
QCoro::Task<bool> succeeded(QCoro::Task<ResultValue<>> fetching)
{
    const ResultValue<> answer = co_await std::move(fetching);
    co_return !answer.error.has_value();
}

// The raw record of a liked playlist: the flag and both spellings of the count the lists read.
ContentItem liked(ContentItem item, bool thumbup, int likeCount)
{
    // A raw value that is not an object is dropped for an empty one, so the writes below have an
    // object to land in.
    if (!item.raw.is_object())
        item.raw = Json::object();
    item.raw["thumbup"] = thumbup;
    // A negative count is stored as 0, so -1 gives 0 and 5 stays 5.
    const int count = std::max(likeCount, 0);
    item.raw["thumbupCount"] = count;
    item.raw["thumbUpCount"] = count;
    return item;
}

// Takes the completer by value, so this coroutine's frame holds its own copy for as long as it
// waits.
QCoro::Task<> awaitSettled(Completer<> done)
{
    QCoro::Task<> waiting = done.future();
    co_await std::move(waiting);
}

// Also the answer of a fetch that stopped early without a failure, for instance one overtaken by a
// newer fetch, so its caller is not left waiting.
void fetchSucceeded(const OrviaHomeFetchEvent &event)
{
    safeComplete(event.completer, ResultValue<>::fromSuccess(true));
}

// Ends a fetch whose primary step shows nothing: it failed (the error shows where `showError`),
// no member is signed in (the empty feed shows where `showEmpty`), or a newer fetch took over.
void endEarly(const OrviaHomeFetchEvent &event, const OrviaHomePrimaryRun &run,
    const std::shared_ptr<OrviaHomeSecondaryLoad> &secondary, bool showError, bool showEmpty,
    const OrviaHomeBloc::Emitter &emitter)
{
    // The load object is shared with the detached secondary coroutine, so the mark still reaches
    // it after this fetch has ended.
    if (run.failure || run.signedIn) {
        if (secondary)
            secondary->forgotten = true;
    }
    if (run.failure) {
        const ErrorValue error = ErrorValue::fromException(run.failure);
        if (showError)
            emitter(OrviaHomeState{.status = OrviaHomeStatus::error, .error = error});
        // The caller gets the error even where the feed keeps its rows and shows none.
        safeComplete(event.completer, ResultValue<>::fromError(error));
        return;
    }
    if (!run.signedIn && showEmpty)
        emitter(OrviaHomeState{.status = OrviaHomeStatus::loaded});
    fetchSucceeded(event);
}

} // namespace ORVIA_UNIT
} // namespace

OrviaHomeBloc::OrviaHomeBloc(Inputs inputs, QObject *parent)
    : Bloc(OrviaHomeState{}, parent)
    , m_inputs(std::move(inputs))
    , m_mediaTypes(m_inputs.initialMediaTypes)
{
    // A new fetch takes over from the running one, while recent rows are applied strictly one
    // after another, so each merge starts from the state the previous one left.
    on(&OrviaHomeBloc::onFetch, restartable());
    on(&OrviaHomeBloc::onRecentApply, sequential());
    on(&OrviaHomeBloc::onPatch);
    on(&OrviaHomeBloc::onPrepareSwitch);
    on(&OrviaHomeBloc::onLiked);
    on(&OrviaHomeBloc::onEdited);
    on(&OrviaHomeBloc::onFillArtistImages);
    // Without an event controller the holder still works, but only through events added to it
    // directly.
    EventController *events = m_inputs.events;
    if (!events)
        return;
    m_subscriptions.push_back(
        events->subscribe<PlaylistEditedEvent>(this, [this](const PlaylistEditedEvent &event) {
            // An edit event without an item has nothing to lay over the shown row and is ignored.
            if (event.item)
                add(OrviaHomePlaylistEdited{.playlistId = event.playlistId, .item = *event.item});
        }));
    m_subscriptions.push_back(events->subscribe<PlaylistLikeChangedEvent>(
        this, [this](const PlaylistLikeChangedEvent &event) {
            if (!isClosed()) {
                add(OrviaHomePlaylistLiked{.playlistId = event.playlistId,
                    .thumbup = event.thumbup,
                    .likeCount = event.likeCount});
            }
        }));
    m_subscriptions.push_back(events->subscribe<DeviceChangedEvent>(
        this, [this](const DeviceChangedEvent &event) { deviceChanged(event); }));
    m_subscriptions.push_back(events->subscribe<DeviceSwitchStartedEvent>(
        this, [this](const DeviceSwitchStartedEvent &event) {
            add(OrviaHomePrepareSwitchEvent{.sameDevice = event.sameDevice});
        }));
    // Recent rows are followed only where the loader can deliver them; the event itself is just a
    // signal, and refreshRecent asks for the rows.
    if (m_inputs.loads->hasRecentModules()) {
        m_subscriptions.push_back(events->subscribe<RecentModulesFetchedEvent>(
            this, [this](const RecentModulesFetchedEvent &) {
                detach(refreshRecent(), u"orviaHome.recent"_s);
            }));
    }
}

OrviaHomeBloc::~OrviaHomeBloc() = default;

void OrviaHomeBloc::close()
{
    // The subscriptions go first, so that no app event can add work to a holder that is closing.
    m_subscriptions.clear();
    Bloc::close();
}

bool OrviaHomeBloc::isLoading() const
{
    return state().status == OrviaHomeStatus::initial || state().status == OrviaHomeStatus::loading;
}

// Starts no load: the next fetch hands the value to the loaders, while cache keys use it from now
// on.
void OrviaHomeBloc::setBannerResolution(QString resolution)
{
    m_bannerResolution = std::move(resolution);
}

// For example "MUSIC", "PC" and member "42" give "MUSIC:PC:42"; no media types, "MOBILE" and no
// account give "all:MOBILE:".
QString OrviaHomeBloc::cacheKey(
    const QString &mediaTypes, const QString &bannerResolution, const QString &memberId)
{
    return (mediaTypes.isEmpty() ? u"all"_s : mediaTypes) + u':' + bannerResolution + u':'
        + memberId;
}

QString OrviaHomeBloc::currentKey(const QString &mediaTypes) const
{
    return cacheKey(mediaTypes, m_bannerResolution,
        m_inputs.account ? m_inputs.account->memberId() : QString());
}

// Empty when no streamer is known; the id is trimmed here so that the comparisons with remembered
// ids do not depend on stray spaces.
QString OrviaHomeBloc::currentDeviceId() const
{
    return m_inputs.streamer ? m_inputs.streamer->deviceId().trimmed() : QString();
}

bool OrviaHomeBloc::switchRuns() const
{
    return m_inputs.streamer ? m_inputs.streamer->switching() : DeviceSwitchQuietGate::isRaised();
}

// Built on first use, which fixes whether caching is on: it needs both a cache and a clock. The
// callbacks hold a QPointer instead of `this`, because guard work still running may call them
// after the holder is gone; they then answer with no device and an empty key.
HomeFeedCacheGuard<OrviaHomeState> &OrviaHomeBloc::cacheGuard()
{
    if (!m_cacheGuard) {
        QPointer self(this);
        const bool cached = m_inputs.cache && m_inputs.clock;
        m_cacheGuard = std::make_unique<HomeFeedCacheGuard<OrviaHomeState>>(
            HomeFeedCacheGuard<OrviaHomeState>::Inputs{.cache = m_inputs.cache,
                .keepAlive = m_inputs.cacheOwner,
                .canUseCache = [cached] { return cached; },
                .cacheReady = {},
                .currentDeviceId = [self]() -> std::optional<QString> {
                    const QString id = self ? self->currentDeviceId() : QString();
                    return id.isEmpty() ? std::nullopt : std::optional(id);
                },
                .currentKey
                = [self] { return self ? self->currentKey(self->m_mediaTypes) : QString(); },
                .fromModules =
                    [](QList<ContentModule> modules) {
                        // Marked as cached so that a fetch finding this state still loads: only a
                        // feed not from the cache can satisfy an unforced fetch.
                        return OrviaHomeState{.status = OrviaHomeStatus::loaded,
                            .modules = std::move(modules),
                            .fromCache = true,
                            .revision = 0};
                    },
                .clock = m_inputs.clock});
    }
    return *m_cacheGuard;
}

// The key is built at the time of the call, from the account and banner resolution in force then.
void OrviaHomeBloc::persist(QList<ContentModule> modules, const QString &mediaTypes)
{
    cacheGuard().persist(std::move(modules), currentKey(mediaTypes));
}

QCoro::Task<bool> OrviaHomeBloc::hasUsableCache(QString mediaTypes)
{
    if (isLoaded())
        return ORVIA_UNIT::noCache();
    return cacheGuard().hasUsableCache(currentKey(mediaTypes));
}

QCoro::Task<ResultValue<>> OrviaHomeBloc::fetch(QString mediaTypes, bool forceRefresh)
{
    // The event carries a copy of this completer, through which the handler answers the task
    // returned here.
    const Completer<ResultValue<>> reply;
    add(OrviaHomeFetchEvent{
        .completer = reply, .forceRefresh = forceRefresh, .mediaTypes = std::move(mediaTypes)});
    return reply.future();
}

QCoro::QmlTask OrviaHomeBloc::blocToFetch()
{
    return ORVIA_UNIT::succeeded(fetch(m_mediaTypes));
}

QCoro::Task<> OrviaHomeBloc::onFetch(OrviaHomeFetchEvent event, Emitter emitter)
{
    QPointer self(this);
    // Compared before m_mediaTypes is overwritten below; a change makes the new answer replace the
    // old rows instead of merging with them.
    const bool changed = event.mediaTypes != m_mediaTypes;
    QCoro::Task<FetchStart> starting = startFetch(event, emitter);
    const FetchStart start = co_await std::move(starting);
    if (!self || start.stop) {
        ORVIA_UNIT::fetchSucceeded(event);
        co_return;
    }
    const std::optional<OrviaHomeState> &shown = start.shown;
    const bool hadContent = shown && !shown->modules.isEmpty();
    if (!shown) {
        // With rows to show, the feed stays visible during the load; the loading state is only for
        // a feed that has nothing, and is not emitted twice.
        if (state().status != OrviaHomeStatus::loading)
            emitter(OrviaHomeState{.status = OrviaHomeStatus::loading});
    } else if (!event.forceRefresh && !changed && hadContent && !shown->fromCache) {
        // An unforced fetch of the same media types over a filled, freshly loaded feed is answered
        // without loading and leaves the generation as it is.
        ORVIA_UNIT::fetchSucceeded(event);
        co_return;
    }

    m_mediaTypes = event.mediaTypes;
    // From here on an older fetch fails its `current` check. A device change or the start of a
    // switch raises the number too, which ends this fetch in the same way.
    const int generation = ++m_generation;
    const bool replacesAll = changed || event.deviceChanged;
    const bool twoSteps = m_inputs.loads->hasSecondaryModules();
    // `self` is tested first, since the other tests are worthless once the holder is gone. The
    // number is captured by value: if this fetch got 5 and a switch raises the member to 6, the
    // answer is dropped.
    const auto current = [self, generation, emitter] {
        return self && !emitter.isDone() && self->m_generation == generation;
    };

    std::shared_ptr<OrviaHomeSecondaryLoad> secondary;
    auto run = std::make_shared<OrviaHomePrimaryRun>(OrviaHomePrimaryRun{.owner = this,
        .loads = m_inputs.loads,
        .account = m_inputs.account,
        .mediaTypes = m_mediaTypes,
        .bannerResolution = m_bannerResolution});
    if (twoSteps) {
        // The load runs detached, so the primary step does not wait for it. Everything it needs is
        // copied, except `secondary`, which is written back into this frame to be awaited below.
        run->startSecondary = [&secondary, loads = m_inputs.loads, types = m_mediaTypes,
                                  banner = m_bannerResolution] {
            secondary = std::make_shared<OrviaHomeSecondaryLoad>();
            detach(
                runOrviaHomeSecondary(loads, types, banner, secondary), u"orviaHome.secondary"_s);
        };
    }
    // Only a foreground reload after a device change is given the streamer; a background one
    // passes null and runs bare.
    const bool wrapped = event.deviceChanged && !event.background && m_inputs.streamer;
    QCoro::Task<> primary = runOrviaHomePrimary(run, wrapped ? m_inputs.streamer : nullptr);
    co_await std::move(primary);
    // The start hook refers to this frame's `secondary`; nothing may start it any more.
    run->startSecondary = {};

    if (run->failure || !run->signedIn || !current()) {
        const bool showEmpty = self && m_inputs.useMusicRecent && current();
        // The error replaces the feed only if no rows were shown at the start and no newer load
        // has taken over.
        ORVIA_UNIT::endEarly(event, *run, secondary, current() && !hadContent, showEmpty, emitter);
        co_return;
    }
    const std::optional<QList<ContentModule>> showing
        = applyPrimary(run->modules, shown, replacesAll, twoSteps, emitter);
    // The reply is given once the primary rows are handled, so a caller does not wait for the
    // secondary ones and does not learn of their failure.
    ORVIA_UNIT::fetchSucceeded(event);
    if (showing)
        followPrimary(*showing);

    // Still null for a one-step feed, or when the primary run did not call the hook.
    if (!secondary)
        co_return;
    const std::shared_ptr<OrviaHomeSecondaryLoad> load = secondary;
    QCoro::Task<> settling = ORVIA_UNIT::awaitSettled(load->done);
    co_await std::move(settling);
    // The wait may have outlasted the holder, the load or the loaded state, so everything is
    // checked again before the rows are merged.
    if (!self || load->failed || !current() || !isLoaded()) {
        load->forgotten = true;
        co_return;
    }
    applySecondary(load->modules, emitter);
}

QCoro::Task<OrviaHomeBloc::FetchStart> OrviaHomeBloc::startFetch(
    OrviaHomeFetchEvent event, Emitter emitter)
{
    QPointer self(this);
    std::optional<OrviaHomeState> shown;
    if (isLoaded())
        shown = state();

    if (event.deviceChanged) {
        // Makes fetches begun for the previous streamer stale before the first suspension below.
        ++m_generation;
        if (m_inputs.clock)
            m_lastDeviceRefresh = std::pair(m_inputs.clock->monotonicNow(), currentDeviceId());
        emitter(OrviaHomeState{.status = OrviaHomeStatus::loading});
        m_pendingRecent.reset();
        if (m_inputs.cache) {
            // Awaited before loading, so that the clearing cannot remove what this fetch will
            // write.
            QCoro::Task<> clearing = cacheGuard().clearAll();
            co_await std::move(clearing);
            if (!self)
                co_return FetchStart{.stop = true};
        }
        // Nothing is passed on as shown, so the fetch loads as if the feed had been empty.
        co_return FetchStart{};
    }
    // The cache is read only if no feed is loaded, and not during a switch, when the copy could
    // belong to the streamer being left.
    if (!shown && !switchRuns() && m_inputs.cache) {
        QCoro::Task<std::optional<OrviaHomeState>> reading
            = cacheGuard().consume(currentKey(event.mediaTypes));
        // The key uses the event's media types because m_mediaTypes is updated only after this
        // step. A newer fetch may take over during the read; then the cached rows must not be
        // shown.
        const std::optional<OrviaHomeState> cached = co_await std::move(reading);
        if (!self || emitter.isDone())
            co_return FetchStart{.stop = true};
        if (cached) {
            emitter(*cached);
            shown = cached;
        }
    }
    co_return FetchStart{.shown = shown};
}

std::optional<QList<ContentModule>> OrviaHomeBloc::applyPrimary(QList<ContentModule> answer,
    const std::optional<OrviaHomeState> &shown, bool replacesAll, bool twoSteps,
    const Emitter &emitter)
{
    const QList<ContentModule> previous = shown ? shown->modules : QList<ContentModule>{};
    QList<ContentModule> result = std::move(answer);
    // In a two-step feed only the old primary rows are compared, as the tail is added back below.
    // A one-step feed passes an empty list, so the fresh answer stands unchanged.
    if (!replacesAll)
        result = coalesceHomePrimaryModules(
            twoSteps ? homeFeedPrimaryOf(previous) : QList<ContentModule>{}, result);
    // The shown feed stays; a secondary answer still applies.
    if (result.isEmpty() && !previous.isEmpty() && !replacesAll)
        return std::nullopt;
    QList<ContentModule> modules = result;
    // The primary answer does not bring the secondary rows, so the old ones stay in place until
    // the second step delivers new ones.
    if (twoSteps && !replacesAll)
        modules.append(homeFeedTailOf(previous));
    persist(modules, m_mediaTypes);
    // The revision continues from the state in force: 3 becomes 4. After a device change the state
    // is loading and nothing is shown, so it starts again at 1.
    const int base = isLoaded() ? state().revision : (shown ? shown->revision : 0);
    emitter(OrviaHomeState{.status = OrviaHomeStatus::loaded,
        .modules = modules,
        .fromCache = false,
        .revision = base + 1});
    // Remembered so that deviceChanged can skip a reload for a streamer whose feed is already
    // here.
    m_loadedDeviceId = currentDeviceId();
    return modules;
}

void OrviaHomeBloc::followPrimary(const QList<ContentModule> &modules)
{
    if (m_inputs.loads->fillsArtistImages())
        add(OrviaHomeFillArtistImages{.modules = modules});
    if (m_pendingRecent && !m_pendingRecent->isEmpty()) {
        // The exchange empties the member, so parked rows are applied once; they go through the
        // event queue like other recent rows.
        QList<ContentModule> pending = *std::exchange(m_pendingRecent, std::nullopt);
        add(OrviaHomeRecentApplyEvent{.modules = std::move(pending)});
    }
}

void OrviaHomeBloc::applySecondary(const QList<ContentModule> &answer, const Emitter &emitter)
{
    // Read from the present state, not from the start of the fetch, so that likes, edits and
    // recent rows applied in between survive.
    const QList<ContentModule> shownNow = state().modules;
    QList<ContentModule> modules;
    if (answer.isEmpty()) {
        const QList<ContentModule> tail = homeFeedTailOf(shownNow);
        if (tail.isEmpty())
            return;
        modules = homeFeedPrimaryOf(shownNow) + tail;
    } else {
        // With A, B and C shown and an answer of C and D, the result is A, B, then the new C and
        // D.
        modules = modulesWithoutTitlesOf(shownNow, answer) + answer;
    }
    emitter(OrviaHomeState{.status = OrviaHomeStatus::loaded,
        .modules = modules,
        .fromCache = false,
        .revision = state().revision + 1});
    persist(modules, m_mediaTypes);
    if (m_inputs.loads->fillsArtistImages())
        add(OrviaHomeFillArtistImages{.modules = modules});
}

QCoro::Task<> OrviaHomeBloc::onPrepareSwitch(OrviaHomePrepareSwitchEvent event, Emitter emitter)
{
    if (event.sameDevice)
        co_return;
    // A fetch still running for the old streamer now fails its `current` check, although this
    // handler does not cancel it.
    ++m_generation;
    m_pendingRecent.reset();
    // Without this, a switch away and back could be taken for a streamer whose feed is still
    // loaded, leaving the emptied feed unfilled.
    m_loadedDeviceId.reset();
    emitter(OrviaHomeState{.status = OrviaHomeStatus::loading});
    if (m_inputs.cache) {
        QCoro::Task<> clearing = cacheGuard().clearAll();
        co_await std::move(clearing);
    }
}

void OrviaHomeBloc::deviceChanged(const DeviceChangedEvent &event)
{
    if (event.sameDevice || isClosed())
        return;
    const QString id = currentDeviceId();
    // An empty id means the streamer is unknown and never counts as the loaded one.
    if (!id.isEmpty() && m_loadedDeviceId == id)
        return;
    const std::chrono::milliseconds now
        = m_inputs.clock ? m_inputs.clock->monotonicNow() : std::chrono::milliseconds{};
    // For the same id, a refresh at 10000 ms suppresses an event at 13500 ms, as 3500 is below
    // 4000; one at 14000 ms passes. Another id is not held back.
    if (m_lastDeviceRefresh && m_lastDeviceRefresh->second == id
        && now - m_lastDeviceRefresh->first < DeviceRefreshRepeatGuard) {
        return;
    }
    // Set before the event is added, so that a second notice is caught even if the fetch has not
    // started yet.
    m_lastDeviceRefresh = std::pair(now, id);
    add(OrviaHomeFetchEvent{.forceRefresh = true,
        .mediaTypes = m_mediaTypes,
        .background = event.resync,
        .deviceChanged = true});
}

QCoro::Task<> OrviaHomeBloc::refreshRecent()
{
    QPointer self(this);
    const QString types = m_mediaTypes.trimmed();
    // A music home without media types asks for "MUSIC"; other feeds pass an empty list on, and
    // given types are used as they are.
    const QString asked = m_inputs.useMusicRecent && types.isEmpty() ? u"MUSIC"_s : types;
    QList<ContentModule> recent;
    try {
        QCoro::Task<QList<ContentModule>> loading = m_inputs.loads->recentModules(asked);
        recent = co_await std::move(loading);
    } catch (const std::exception &error) {
        Logging::d(u"[orvia home] the recent sections did not load: "_s + Logging::describe(error));
        co_return;
    }
    if (!self || self->isClosed() || recent.isEmpty())
        co_return;
    self->add(OrviaHomeRecentApplyEvent{.modules = std::move(recent)});
}

void OrviaHomeBloc::emitPatched(
    Emitter &emitter, QList<ContentModule> modules, bool writeCache, const QString &mediaTypes)
{
    emitter(OrviaHomeState{.status = OrviaHomeStatus::loaded,
        .modules = modules,
        .fromCache = state().fromCache,
        .revision = state().revision + 1});
    if (!writeCache)
        return;
    persist(modules, mediaTypes);
    if (m_inputs.loads->fillsArtistImages())
        add(OrviaHomeFillArtistImages{.modules = std::move(modules)});
}

QCoro::Task<> OrviaHomeBloc::onRecentApply(OrviaHomeRecentApplyEvent event, Emitter emitter)
{
    if (switchRuns()) {
        // Rows arriving during a switch are parked, replacing any parked earlier, until
        // followPrimary hands them on.
        m_pendingRecent = std::move(event.modules);
        co_return;
    }
    if (event.modules.isEmpty())
        co_return;
    if (isLoaded() && !state().modules.isEmpty()) {
        emitPatched(
            emitter, mergeContentModules(state().modules, event.modules), true, m_mediaTypes);
        co_return;
    }
    // There is no feed to merge into yet; a recent answer alone must not pass for a loaded feed.
    m_pendingRecent = std::move(event.modules);
}

void OrviaHomeBloc::onPatch(OrviaHomePatchModulesEvent event, Emitter emitter)
{
    const QString types = event.mediaTypes.isEmpty() ? m_mediaTypes : event.mediaTypes;
    if (!isLoaded() || state().modules.isEmpty()) {
        add(OrviaHomeFetchEvent{.forceRefresh = true, .mediaTypes = types, .background = true});
        return;
    }
    QList<ContentModule> modules = event.replace
        ? replaceModulesByTitle(state().modules, event.modules)
        : mergeContentModules(state().modules, event.modules);
    emitPatched(emitter, std::move(modules), true, types);
}

void OrviaHomeBloc::onLiked(OrviaHomePlaylistLiked event, Emitter emitter)
{
    if (!isLoaded())
        return;
    // No value comes back when no item matched, and then neither a state nor a new revision is
    // emitted.
    std::optional<QList<ContentModule>> modules = withItemsReplaced(
        state().modules, [&event](const ContentItem &item) -> std::optional<ContentItem> {
            if (!playlistLikeMatches(item, event.playlistId))
                return std::nullopt;
            return ORVIA_UNIT::liked(item, event.thumbup, event.likeCount);
        });
    if (modules)
        emitPatched(emitter, std::move(*modules), false, m_mediaTypes);
}

void OrviaHomeBloc::onEdited(OrviaHomePlaylistEdited event, Emitter emitter)
{
    if (!isLoaded())
        return;
    // The matcher takes the app event, so one is rebuilt here; its item is always set, which the
    // dereference below relies on.
    const PlaylistEditedEvent edit{.playlistId = event.playlistId, .item = event.item};
    std::optional<QList<ContentModule>> modules = withItemsReplaced(
        state().modules, [&edit](const ContentItem &item) -> std::optional<ContentItem> {
            if (!playlistEditMatches(item, edit))
                return std::nullopt;
            return mergeEditedPlaylist(item, *edit.item);
        });
    if (modules)
        emitPatched(emitter, std::move(*modules), false, m_mediaTypes);
}

QCoro::Task<> OrviaHomeBloc::onFillArtistImages(OrviaHomeFillArtistImages event, Emitter emitter)
{
    QPointer self(this);
    QList<ContentModule> filled;
    try {
        QCoro::Task<QList<ContentModule>> filling
            = m_inputs.loads->fillArtistImages(std::move(event.modules));
        filled = co_await std::move(filling);
    } catch (const std::exception &error) {
        Logging::d(
            u"[orvia home] the artist pictures were not filled: "_s + Logging::describe(error));
        co_return;
    }
    if (!self || isClosed() || !isLoaded())
        co_return;
    // The pictures are merged into the rows shown now, which may have changed while they were
    // loading; without a merge result nothing is emitted.
    std::optional<QList<ContentModule>> merged
        = mergeFilledArtistImageModules(state().modules, filled);
    if (!merged)
        co_return;
    // Emitted here and not through emitPatched, which would request the pictures again after each
    // fill.
    emitter(OrviaHomeState{.status = OrviaHomeStatus::loaded,
        .modules = *merged,
        .fromCache = state().fromCache,
        .revision = state().revision + 1});
    persist(std::move(*merged), m_mediaTypes);
}

} // namespace orvia

#include "moc_orvia_home_bloc.cpp"
