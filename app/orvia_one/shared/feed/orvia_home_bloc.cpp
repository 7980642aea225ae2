#include "orvia_one/shared/feed/orvia_home_bloc.h"

#include "core/detach.h"
#include "core/logging.h"
#include "orvia_one/app_state/connection/device_account_sync_status.h"
#include "orvia_one/app_state/connection/device_switch_quiet_gate.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/events/playlist_event_matching.h"
#include "orvia_one/shared/auth/auth_bloc.h"
#include "orvia_one/shared/feed/feed_module_merge.h"
#include "sources/content_artist_image_fill.h"

#include <QPointer>
#include <QSet>

#include <algorithm>

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// A secondary load runs beside the primary one and is awaited only once the primary sections
// are shown; a fetch that stops early forgets it.
struct SecondaryLoad
{
    Completer<> done;
    QList<ContentModule> modules;
    bool failed = false;
    bool forgotten = false;
};

QCoro::Task<> runSecondary(OrviaHomeSectionLoads *loads, QString types, QString banner,
    std::shared_ptr<SecondaryLoad> into)
{
    try {
        QCoro::Task<QList<ContentModule>> loading = loads->secondaryModules(types, banner);
        into->modules = co_await std::move(loading);
    } catch (const std::exception &error) {
        into->failed = true;
        // An answer nobody waits for any more is never shown, a failure included.
        const QString what = into->forgotten
            ? u"[orvia home] a forgotten secondary load failed late, dropped: "_s
            : u"[orvia home] the secondary load failed: "_s;
        Logging::d(what + Logging::describe(error));
    } catch (...) {
        into->failed = true;
    }
    into->done.complete();
}

QCoro::Task<> settleReply(AuthUserReply answer, Completer<> settle)
{
    try {
        QCoro::Task<ResultValue<OrviaUser>> waiting = answer.future();
        co_await std::move(waiting);
    } catch (...) {
        // A failed read leaves the member as it was; the caller looks again.
    }
    safeComplete(settle);
}

QCoro::Task<bool> noCache()
{
    co_return false;
}

QCoro::Task<bool> succeeded(QCoro::Task<ResultValue<>> fetching)
{
    const ResultValue<> answer = co_await std::move(fetching);
    co_return !answer.error.has_value();
}

// What the primary step of a fetch needs and gives back; kept in a shared value so the step
// may run inside the busy indicator's wrapper. The loads and the account are the holder's:
// once `owner` went, the step asks them nothing more.
struct PrimaryRun
{
    QPointer<const QObject> owner;
    OrviaHomeSectionLoads *loads = nullptr;
    OrviaHomeFeedAccount *account = nullptr;
    QString mediaTypes;
    QString bannerResolution;
    bool signedIn = true;
    QList<ContentModule> modules{};
    std::exception_ptr failure{};
    std::function<void()> startSecondary{};
};

QCoro::Task<> primaryStep(std::shared_ptr<PrimaryRun> run)
{
    try {
        if (!run->owner)
            co_return;
        if (run->account) {
            QCoro::Task<bool> checking = run->account->ensureSignedIn();
            run->signedIn = co_await std::move(checking);
            if (!run->signedIn || !run->owner)
                co_return;
        }
        if (run->startSecondary)
            run->startSecondary();
        QCoro::Task<QList<ContentModule>> loading
            = run->loads->primaryModules(run->mediaTypes, run->bannerResolution);
        run->modules = co_await std::move(loading);
    } catch (...) {
        run->failure = std::current_exception();
    }
}

QList<ContentModule> withoutTitlesOf(
    const QList<ContentModule> &modules, const QList<ContentModule> &answer)
{
    QSet<QString> titles;
    for (const ContentModule &module : answer)
        titles.insert(module.title);
    QList<ContentModule> out;
    for (const ContentModule &module : modules) {
        if (!titles.contains(module.title))
            out.append(module);
    }
    return out;
}

// The raw record of a liked playlist: the flag and both spellings of the count the lists read.
ContentItem liked(ContentItem item, bool thumbup, int likeCount)
{
    if (!item.raw.is_object())
        item.raw = Json::object();
    item.raw["thumbup"] = thumbup;
    const int count = std::max(likeCount, 0);
    item.raw["thumbupCount"] = count;
    item.raw["thumbUpCount"] = count;
    return item;
}

// `modules` with every item `change` gives a value for replaced; none when nothing matched.
std::optional<QList<ContentModule>> replacedItems(QList<ContentModule> modules,
    const std::function<std::optional<ContentItem>(const ContentItem &)> &change)
{
    bool any = false;
    for (ContentModule &module : modules) {
        for (ContentItem &item : module.items) {
            if (std::optional<ContentItem> next = change(item)) {
                item = std::move(*next);
                any = true;
            }
        }
    }
    if (!any)
        return std::nullopt;
    return modules;
}

QCoro::Task<> awaitSettled(Completer<> done)
{
    QCoro::Task<> waiting = done.future();
    co_await std::move(waiting);
}

void fetchSucceeded(const OrviaHomeFetchEvent &event)
{
    safeComplete(event.completer, ResultValue<>::fromSuccess(true));
}

// Runs the primary step, inside the busy indicator of a streamer switch where `wrap` is given.
QCoro::Task<> runPrimary(std::shared_ptr<PrimaryRun> run, OrviaHomeFeedStreamer *wrap)
{
    std::function<QCoro::Task<>()> step = [run] { return primaryStep(run); };
    if (!wrap) {
        QCoro::Task<> bare = step();
        co_await std::move(bare);
        co_return;
    }
    try {
        QCoro::Task<> wrapped = wrap->runDeviceRefresh(std::move(step));
        co_await std::move(wrapped);
    } catch (...) {
        if (!run->failure)
            run->failure = std::current_exception();
    }
}

// Ends a fetch whose primary step shows nothing: it failed (the error shows where `showError`),
// no member is signed in (the empty feed shows where `showEmpty`), or a newer fetch took over.
void endEarly(const OrviaHomeFetchEvent &event, const PrimaryRun &run,
    const std::shared_ptr<SecondaryLoad> &secondary, bool showError, bool showEmpty,
    const OrviaHomeBloc::Emitter &emitter)
{
    if (run.failure || run.signedIn) {
        if (secondary)
            secondary->forgotten = true;
    }
    if (run.failure) {
        const ErrorValue error = ErrorValue::fromException(run.failure);
        if (showError)
            emitter(OrviaHomeState{.status = OrviaHomeStatus::error, .error = error});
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
    on(&OrviaHomeBloc::onFetch, restartable());
    on(&OrviaHomeBloc::onRecentApply, sequential());
    on(&OrviaHomeBloc::onPatch);
    on(&OrviaHomeBloc::onPrepareSwitch);
    on(&OrviaHomeBloc::onLiked);
    on(&OrviaHomeBloc::onEdited);
    on(&OrviaHomeBloc::onFillArtistImages);
    EventController *events = m_inputs.events;
    if (!events)
        return;
    m_subscriptions.push_back(
        events->subscribe<PlaylistEditedEvent>(this, [this](const PlaylistEditedEvent &event) {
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
    m_subscriptions.clear();
    Bloc::close();
}

bool OrviaHomeBloc::isLoading() const
{
    return state().status == OrviaHomeStatus::initial || state().status == OrviaHomeStatus::loading;
}

void OrviaHomeBloc::setBannerResolution(QString resolution)
{
    m_bannerResolution = std::move(resolution);
}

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

QString OrviaHomeBloc::currentDeviceId() const
{
    return m_inputs.streamer ? m_inputs.streamer->deviceId().trimmed() : QString();
}

bool OrviaHomeBloc::switchRuns() const
{
    return m_inputs.streamer ? m_inputs.streamer->switching() : DeviceSwitchQuietGate::isRaised();
}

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
                        return OrviaHomeState{.status = OrviaHomeStatus::loaded,
                            .modules = std::move(modules),
                            .fromCache = true,
                            .revision = 0};
                    },
                .clock = m_inputs.clock});
    }
    return *m_cacheGuard;
}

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
        if (state().status != OrviaHomeStatus::loading)
            emitter(OrviaHomeState{.status = OrviaHomeStatus::loading});
    } else if (!event.forceRefresh && !changed && hadContent && !shown->fromCache) {
        ORVIA_UNIT::fetchSucceeded(event);
        co_return;
    }

    m_mediaTypes = event.mediaTypes;
    const int generation = ++m_generation;
    const bool replacesAll = changed || event.deviceChanged;
    const bool twoSteps = m_inputs.loads->hasSecondaryModules();
    const auto current = [self, generation, emitter] {
        return self && !emitter.isDone() && self->m_generation == generation;
    };

    std::shared_ptr<ORVIA_UNIT::SecondaryLoad> secondary;
    auto run = std::make_shared<ORVIA_UNIT::PrimaryRun>(ORVIA_UNIT::PrimaryRun{.owner = this,
        .loads = m_inputs.loads,
        .account = m_inputs.account,
        .mediaTypes = m_mediaTypes,
        .bannerResolution = m_bannerResolution});
    if (twoSteps) {
        run->startSecondary = [&secondary, loads = m_inputs.loads, types = m_mediaTypes,
                                  banner = m_bannerResolution] {
            secondary = std::make_shared<ORVIA_UNIT::SecondaryLoad>();
            detach(ORVIA_UNIT::runSecondary(loads, types, banner, secondary),
                u"orviaHome.secondary"_s);
        };
    }
    const bool wrapped = event.deviceChanged && !event.background && m_inputs.streamer;
    QCoro::Task<> primary = ORVIA_UNIT::runPrimary(run, wrapped ? m_inputs.streamer : nullptr);
    co_await std::move(primary);
    // The start hook refers to this frame's `secondary`; nothing may start it any more.
    run->startSecondary = {};

    if (run->failure || !run->signedIn || !current()) {
        const bool showEmpty = self && m_inputs.useMusicRecent && current();
        ORVIA_UNIT::endEarly(event, *run, secondary, current() && !hadContent, showEmpty, emitter);
        co_return;
    }
    const std::optional<QList<ContentModule>> showing
        = applyPrimary(run->modules, shown, replacesAll, twoSteps, emitter);
    ORVIA_UNIT::fetchSucceeded(event);
    if (showing)
        followPrimary(*showing);

    if (!secondary)
        co_return;
    const std::shared_ptr<ORVIA_UNIT::SecondaryLoad> load = secondary;
    QCoro::Task<> settling = ORVIA_UNIT::awaitSettled(load->done);
    co_await std::move(settling);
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
        ++m_generation;
        if (m_inputs.clock)
            m_lastDeviceRefresh = std::pair(m_inputs.clock->monotonicNow(), currentDeviceId());
        emitter(OrviaHomeState{.status = OrviaHomeStatus::loading});
        m_pendingRecent.reset();
        if (m_inputs.cache) {
            QCoro::Task<> clearing = cacheGuard().clearAll();
            co_await std::move(clearing);
            if (!self)
                co_return FetchStart{.stop = true};
        }
        co_return FetchStart{};
    }
    if (!shown && !switchRuns() && m_inputs.cache) {
        QCoro::Task<std::optional<OrviaHomeState>> reading
            = cacheGuard().consume(currentKey(event.mediaTypes));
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
    if (!replacesAll)
        result = coalesceHomePrimaryModules(
            twoSteps ? homeFeedPrimaryOf(previous) : QList<ContentModule>{}, result);
    // The shown feed stays; a secondary answer still applies.
    if (result.isEmpty() && !previous.isEmpty() && !replacesAll)
        return std::nullopt;
    QList<ContentModule> modules = result;
    if (twoSteps && !replacesAll)
        modules.append(homeFeedTailOf(previous));
    persist(modules, m_mediaTypes);
    const int base = isLoaded() ? state().revision : (shown ? shown->revision : 0);
    emitter(OrviaHomeState{.status = OrviaHomeStatus::loaded,
        .modules = modules,
        .fromCache = false,
        .revision = base + 1});
    m_loadedDeviceId = currentDeviceId();
    return modules;
}

void OrviaHomeBloc::followPrimary(const QList<ContentModule> &modules)
{
    if (m_inputs.loads->fillsArtistImages())
        add(OrviaHomeFillArtistImages{.modules = modules});
    if (m_pendingRecent && !m_pendingRecent->isEmpty()) {
        QList<ContentModule> pending = *std::exchange(m_pendingRecent, std::nullopt);
        add(OrviaHomeRecentApplyEvent{.modules = std::move(pending)});
    }
}

void OrviaHomeBloc::applySecondary(const QList<ContentModule> &answer, const Emitter &emitter)
{
    const QList<ContentModule> shownNow = state().modules;
    QList<ContentModule> modules;
    if (answer.isEmpty()) {
        const QList<ContentModule> tail = homeFeedTailOf(shownNow);
        if (tail.isEmpty())
            return;
        modules = homeFeedPrimaryOf(shownNow) + tail;
    } else {
        modules = ORVIA_UNIT::withoutTitlesOf(shownNow, answer) + answer;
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
    ++m_generation;
    m_pendingRecent.reset();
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
    if (!id.isEmpty() && m_loadedDeviceId == id)
        return;
    const std::chrono::milliseconds now
        = m_inputs.clock ? m_inputs.clock->monotonicNow() : std::chrono::milliseconds{};
    if (m_lastDeviceRefresh && m_lastDeviceRefresh->second == id
        && now - m_lastDeviceRefresh->first < DeviceRefreshRepeatGuard) {
        return;
    }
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
    std::optional<QList<ContentModule>> modules = ORVIA_UNIT::replacedItems(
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
    const PlaylistEditedEvent edit{.playlistId = event.playlistId, .item = event.item};
    std::optional<QList<ContentModule>> modules = ORVIA_UNIT::replacedItems(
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
    std::optional<QList<ContentModule>> merged
        = mergeFilledArtistImageModules(state().modules, filled);
    if (!merged)
        co_return;
    emitter(OrviaHomeState{.status = OrviaHomeStatus::loaded,
        .modules = *merged,
        .fromCache = state().fromCache,
        .revision = state().revision + 1});
    persist(std::move(*merged), m_mediaTypes);
}

QCoro::Task<bool> ensureOrviaSignIn(
    AuthBloc *authBloc, DeviceAccountSyncStatus *sync, QString controlBase, Clock *clock)
{
    QPointer auth(authBloc);
    if (sync) {
        QCoro::Task<> waiting = sync->waitUntilOrviaReady();
        co_await std::move(waiting);
    }
    const auto hasToken = [auth] {
        const std::optional<OrviaUser> user = auth ? auth->currentUser() : std::nullopt;
        return user && !user->accessToken.isEmpty();
    };
    if (hasToken())
        co_return true;
    if (!auth || std::holds_alternative<AuthUnauthenticatedState>(auth->state())
        || controlBase.isEmpty())
        co_return false;
    const AuthUserReply reply;
    auth->add(
        AuthLoadFromDeviceEvent{.controlBase = controlBase, .completer = reply, .quiet = false});
    // The member read is bounded: a streamer that does not answer leaves the feed signed out.
    const Completer<> settled;
    detach(ORVIA_UNIT::settleReply(reply, settled), u"orviaHome.signIn"_s);
    TimerHandle timeout;
    if (clock)
        timeout = clock->singleShot(
            std::chrono::seconds(12), nullptr, [settled] { safeComplete(settled); });
    QCoro::Task<> waiting = ORVIA_UNIT::awaitSettled(settled);
    co_await std::move(waiting);
    co_return hasToken();
}

} // namespace orvia

#include "moc_orvia_home_bloc.cpp"
