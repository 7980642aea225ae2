/*
 * Loads the music home's counts and lists, shows them as states and stores a connected streamer's
 * answer as a snapshot. Calls from the page and device events from the bus become bloc events, and
 * a fetch may show a snapshot before it awaits the library. The bloc can be gone or overtaken when
 * a read returns, so the handlers test its existence, m_generation and the source again before
 * they emit an answer. A fetch and a switch to another device raise m_generation; a refresh of the
 * lists just compares it.
 */
#include "orvia_one/features/music/bloc/music_home_bloc.h"

#include "core/clock.h"
#include "orvia_one/app_state/events/app_events.h"
#include "sources/music/music_library.h"
#include "ui_kit/feed_cache.h"
#include "ui_kit/feed_cache_guard.h"

#include <QPointer>

#include <exception>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Lists no longer than count come back whole, since QList::first(n) requires n to be within the
// size: with count 6, a list of 4 is returned as it is and a list of 9 is cut to 6.
template<typename T>
QList<T> firstOf(const QList<T> &list, qsizetype count)
{
    return list.size() <= count ? list : list.first(count);
}

QString trimmedIdOf(const DeviceConnection &device)
{
    return device.deviceId.value_or(QString()).trimmed();
}

// The music home's snapshots over the app's feed cache store. Each call makes its own cache
// over the store, which outlives everything: a read may outlast the state holder that asked.
class MusicHomeSnapshots final : public MusicHomeCacheStore<MusicHomeCacheEntry>
{
public:
    explicit MusicHomeSnapshots(HomeFeedCacheStore &store) : m_store(&store) { }

    QCoro::Task<std::optional<MusicHomeCacheEntry>> read(std::optional<QString> deviceId) override
    {
        // Passes the store pointer to a static coroutine instead of being a coroutine itself. The
        // frame then holds the pointer and its own arguments but not this object, which may be
        // destroyed while the read is suspended.
        return readFrom(m_store, std::move(deviceId));
    }
    QCoro::Task<> write(MusicHomeCacheEntry entry, QDateTime savedAt) override
    {
        return writeTo(m_store, std::move(entry), std::move(savedAt));
    }
    QCoro::Task<> clear(QString deviceId) override { return clearIn(m_store, std::move(deviceId)); }
    QCoro::Task<> clearAll() override { return clearAllIn(m_store); }

private:
    static QCoro::Task<std::optional<MusicHomeCacheEntry>> readFrom(
        HomeFeedCacheStore *store, std::optional<QString> deviceId)
    {
        // The cache lives in the coroutine frame, so it stays valid across the await below.
        MusicHomeCache cache(*store);
        QCoro::Task<std::optional<MusicHomeCacheEntry>> reading = cache.read(std::move(deviceId));
        co_return co_await std::move(reading);
    }
    static QCoro::Task<> writeTo(
        HomeFeedCacheStore *store, MusicHomeCacheEntry entry, QDateTime savedAt)
    {
        MusicHomeCache cache(*store);
        QCoro::Task<> writing = cache.write(std::move(entry.albums), std::move(entry.artists),
            entry.counts, std::move(entry.deviceId), std::move(savedAt));
        co_await std::move(writing);
    }
    static QCoro::Task<> clearIn(HomeFeedCacheStore *store, QString deviceId)
    {
        MusicHomeCache cache(*store);
        QCoro::Task<> clearing = cache.clear(std::move(deviceId));
        co_await std::move(clearing);
    }
    static QCoro::Task<> clearAllIn(HomeFeedCacheStore *store)
    {
        MusicHomeCache cache(*store);
        QCoro::Task<> clearing = cache.clearAll();
        co_await std::move(clearing);
    }

    HomeFeedCacheStore *m_store;
};

// The two lists, read at the same time; each read is awaited to its end, also after the other
// failed, so none runs on unobserved. `failed`: the first failure.
struct HomeLists
{
    QList<MusicAlbum> albums;
    QList<MusicArtist> artists;
    std::exception_ptr failed;
};

// Both reads are started before the first await, and each has its own try block so that a failed
// album read does not skip the artists. If both fail, the album error is the one kept.
QCoro::Task<HomeLists> readLists(MusicLibrary *library)
{
    QCoro::Task<QList<MusicAlbum>> albumsRead = library->getRecentAlbums();
    QCoro::Task<QList<MusicArtist>> artistsRead = library->getRecommendedArtists();
    HomeLists lists;
    try {
        lists.albums = co_await std::move(albumsRead);
    } catch (...) {
        lists.failed = std::current_exception();
    }
    try {
        lists.artists = co_await std::move(artistsRead);
    } catch (...) {
        lists.failed = lists.failed ? lists.failed : std::current_exception();
    }
    co_return lists;
}

std::optional<ErrorValue> failureOf(const std::exception_ptr &failed)
{
    return failed ? std::optional(ErrorValue::fromException(failed)) : std::nullopt;
}

MusicHomeState stateOf(const MusicHomeCacheEntry &entry)
{
    return MusicHomeState::loaded(entry.counts, entry.albums, entry.artists);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

MusicHomeState MusicHomeState::loading()
{
    return MusicHomeState{.phase = Phase::Loading};
}

MusicHomeState MusicHomeState::loaded(
    LibraryCounts counts, QList<MusicAlbum> albums, QList<MusicArtist> artists)
{
    return MusicHomeState{.phase = Phase::Loaded,
        .counts = counts,
        .albums = std::move(albums),
        .artists = std::move(artists)};
}

QList<MusicAlbum> MusicHomeState::previewAlbums() const
{
    return firstOf(albums, PreviewLength);
}

QList<MusicArtist> MusicHomeState::previewArtists() const
{
    return firstOf(artists, PreviewLength);
}

MusicHomeState MusicHomeState::withLists(
    QList<MusicAlbum> newAlbums, QList<MusicArtist> newArtists) const
{
    // Carries the shown counts over and gives a Loaded state whatever the phase was, so callers
    // check for a loaded page first.
    return loaded(counts, std::move(newAlbums), std::move(newArtists));
}

MusicHomeBloc::MusicHomeBloc(Inputs inputs, QObject *parent)
    : Bloc(MusicHomeState{}, parent), m_inputs(std::move(inputs))
{
    // A new fetch replaces a running one; the handlers registered below do not ask for that.
    on(&MusicHomeBloc::onFetch, restartable());
    on(&MusicHomeBloc::onRecentRefresh);
    on(&MusicHomeBloc::onPrepareSwitch);
    m_subscriptions.push_back(m_inputs.events->subscribe<DeviceChangedEvent>(
        this, [this](const DeviceChangedEvent &event) { deviceChanged(event); }));
    m_subscriptions.push_back(m_inputs.events->subscribe<DeviceSwitchStartedEvent>(
        this, [this](const DeviceSwitchStartedEvent &event) {
            add(MusicHomePrepareSwitchEvent{.sameDevice = event.sameDevice});
        }));
}

MusicHomeBloc::~MusicHomeBloc() = default;

void MusicHomeBloc::close()
{
    // The bus handlers call add() on this bloc, so their subscriptions are let go before the base
    // class closes.
    m_subscriptions.clear();
    Bloc::close();
}

void MusicHomeBloc::blocToFirstLoad()
{
    add(MusicHomeFetchEvent{.isFirstLoad = true});
}

QCoro::Task<ResultValue<>> MusicHomeBloc::blocToFetch()
{
    Completer<ResultValue<>> reply;
    // The event carries a copy of the completer while the future is taken from the local one; both
    // refer to the same reply.
    add(MusicHomeFetchEvent{.completer = reply});
    return reply.future();
}

QCoro::Task<ResultValue<>> MusicHomeBloc::blocToRefreshRecent()
{
    Completer<ResultValue<>> reply;
    add(MusicHomeRecentRefreshEvent{.completer = reply});
    return reply.future();
}

void MusicHomeBloc::blocToDeviceChanged(bool sameDevice)
{
    add(MusicHomeFetchEvent{.deviceChanged = true, .sameDevice = sameDevice});
}

// A missing getter counts as no connection. The id is trimmed here, so comparisons of sources and
// of m_loadedDeviceId are not upset by surrounding spaces.
MusicHomeBloc::Source MusicHomeBloc::currentSource() const
{
    const DeviceConnection device = m_inputs.device ? m_inputs.device() : DeviceConnection{};
    return Source{.connected = device.isConnected(), .deviceId = trimmedIdOf(device)};
}

// Built on first use. The guard keeps a raw pointer to m_snapshots, so the snapshots are made
// first; they are also declared first in the class, which destroys the guard before them. The
// device lambda copies the getter rather than capturing this.
MusicHomeCacheGuard<MusicHomeCacheEntry> &MusicHomeBloc::guard()
{
    if (!m_guard) {
        m_snapshots = std::make_unique<MusicHomeSnapshots>(*m_inputs.cacheStore);
        m_guard = std::make_unique<MusicHomeCacheGuard<MusicHomeCacheEntry>>(
            MusicHomeCacheGuard<MusicHomeCacheEntry>::Inputs{.cache = m_snapshots.get(),
                .currentDeviceId = [device = m_inputs.device]() -> std::optional<QString> {
                    return device ? device().deviceId : std::nullopt;
                },
                .clock = m_inputs.clock});
    }
    return *m_guard;
}

void MusicHomeBloc::persist(const MusicHomeState &shown)
{
    guard().persist(MusicHomeCacheEntry{
        .counts = shown.counts, .albums = shown.albums, .artists = shown.artists});
}

QCoro::Task<> MusicHomeBloc::onFetch(MusicHomeFetchEvent event, Emitter emitter)
{
    return fetch(std::move(event), std::move(emitter));
}

// Runs in four steps: clear or consume the cache, show Loading where nothing is on screen, read
// the library, then emit and save. An early exit after an await completes the reply first, because
// a caller of blocToFetch() may be waiting on it.
QCoro::Task<> MusicHomeBloc::fetch(MusicHomeFetchEvent event, Emitter emitter)
{
    QPointer self(this);
    const int generation = ++m_generation;
    // The order of the tests matters: m_generation is a member and may be read only once self is
    // known to be alive. If load 3 waits while load 4 starts, load 3 finds 3 != 4 and drops its
    // answer.
    const auto overtaken = [&] { return !self || emitter.isDone() || generation != m_generation; };

    // A change that is reported for the same device is no reason to empty the page; it takes the
    // snapshot branch when nothing is loaded, or else reloads behind what is shown.
    const bool otherDevice = event.deviceChanged && !event.sameDevice;
    if (otherDevice) {
        QCoro::Task<> clearing = guard().clearAll();
        co_await std::move(clearing);
        if (overtaken()) {
            safeComplete(event.completer, ResultValue<>::fromSuccess(true));
            co_return;
        }
        emitter(MusicHomeState::loading());
    } else if ((event.deviceChanged || event.isFirstLoad) && !state().isLoaded()) {
        QCoro::Task<std::optional<MusicHomeCacheEntry>> reading = guard().consume();
        const std::optional<MusicHomeCacheEntry> cached = co_await std::move(reading);
        if (overtaken()) {
            safeComplete(event.completer, ResultValue<>::fromSuccess(true));
            co_return;
        }
        if (cached) {
            emitter(stateOf(*cached));
            // Snapshots are written for connected sources alone, so a page filled from one does
            // not show demo data.
            m_showsDemo = false;
        } else if (event.deviceChanged) {
            emitter(MusicHomeState::loading());
        }
    }
    // Covers a first load without a snapshot. When a snapshot was emitted above, the state is
    // loaded and stays visible during the read.
    if ((event.isFirstLoad || otherDevice) && !state().isLoaded())
        emitter(MusicHomeState::loading());

    // Taken before the reads start, to be compared with the source at the time they end.
    const Source source = currentSource();
    QCoro::Task<LibraryCounts> countsRead = m_inputs.library->getLibraryCounts();
    QCoro::Task<HomeLists> listsRead = readLists(m_inputs.library);
    LibraryCounts counts;
    std::exception_ptr failed;
    try {
        counts = co_await std::move(countsRead);
    } catch (...) {
        failed = std::current_exception();
    }
    // Awaited even when the counts failed, so the list reads do not run on without an observer.
    HomeLists lists = co_await std::move(listsRead);
    // A failure of the counts takes precedence over one of the lists; either makes the whole load
    // fail.
    const std::optional<ErrorValue> failure = failureOf(failed ? failed : lists.failed);
    // An answer read from the demo library while a streamer connected (or from one streamer
    // while another took its place) belongs to no page any more.
    if (overtaken() || currentSource() != source) {
        safeComplete(event.completer, failure ? ResultValue<>{} : ResultValue<>::fromSuccess(true));
        co_return;
    }
    if (failure) {
        if (!state().isLoaded())
            emitter(MusicHomeState::loaded({}, {}, {}));
        safeComplete(event.completer, ResultValue<>::fromError(*failure));
        co_return;
    }
    emitter(MusicHomeState::loaded(counts, std::move(lists.albums), std::move(lists.artists)));
    // Stays empty for a source without an id, so it cannot pass for a loaded streamer in
    // deviceChanged().
    m_loadedDeviceId
        = source.deviceId.isEmpty() ? std::nullopt : std::optional<QString>(source.deviceId);
    m_showsDemo = !source.connected;
    // Runs after the emit, since persist() saves the state that is now current. Demo answers are
    // left out of the cache.
    if (source.connected)
        persist(state());
    safeComplete(event.completer, ResultValue<>::fromSuccess(true));
}

QCoro::Task<> MusicHomeBloc::onRecentRefresh(MusicHomeRecentRefreshEvent event, Emitter emitter)
{
    // Without loaded counts there is nothing to put new lists beside, so the whole page is fetched
    // and that fetch answers this event's completer.
    if (!state().isLoaded()) {
        QCoro::Task<> full = fetch(MusicHomeFetchEvent{.completer = event.completer}, emitter);
        co_await std::move(full);
        co_return;
    }
    QPointer self(this);
    // The generation is read, not raised: a refresh of the lists must not cancel a full load, yet
    // it gives way to one that starts while it waits.
    const int generation = m_generation;
    const Source source = currentSource();
    QCoro::Task<HomeLists> listsRead = readLists(m_inputs.library);
    HomeLists lists = co_await std::move(listsRead);
    const std::optional<ErrorValue> failure = failureOf(lists.failed);
    if (failure) {
        safeComplete(event.completer, ResultValue<>::fromError(*failure));
        co_return;
    }
    if (!self || emitter.isDone() || generation != m_generation || !state().isLoaded()
        || currentSource() != source) {
        safeComplete(event.completer, ResultValue<>::fromSuccess(true));
        co_return;
    }
    emitter(state().withLists(std::move(lists.albums), std::move(lists.artists)));
    if (source.connected)
        persist(state());
    safeComplete(event.completer, ResultValue<>::fromSuccess(true));
}

QCoro::Task<> MusicHomeBloc::onPrepareSwitch(MusicHomePrepareSwitchEvent event, Emitter emitter)
{
    if (event.sameDevice)
        co_return;
    // Raised before the await, so loads already in flight for the old streamer are dropped at
    // their next check.
    ++m_generation;
    // Forgetting the id lets the coming DeviceChangedEvent load again even if the switch ends on
    // the streamer that was shown before.
    m_loadedDeviceId.reset();
    m_showsDemo = false;
    emitter(MusicHomeState::loading());
    QCoro::Task<> clearing = guard().clearAll();
    co_await std::move(clearing);
}

// Decides whether a bus event is worth a fetch, in order: same device without demo data on screen,
// streamer already loaded, repeat within the debounce time. An event that passes all three queues
// a fetch marked as a device change.
void MusicHomeBloc::deviceChanged(const DeviceChangedEvent &event)
{
    const Source source = currentSource();
    // Demo data on screen must go once a streamer is there, whatever the change says of it.
    const bool replacesDemo = m_showsDemo && source.connected;
    if (event.sameDevice && !replacesDemo)
        return;
    if (!source.deviceId.isEmpty() && m_loadedDeviceId == source.deviceId)
        return;
    // With a trigger for one id at 10000 ms, a repeat at 13999 ms is ignored and one at 14000 ms
    // passes. Another id passes at once. A monotonic clock keeps changes of the wall time out of
    // this.
    const std::chrono::milliseconds now = m_inputs.clock->monotonicNow();
    if (m_lastTriggerAt && m_lastTriggerDeviceId == source.deviceId
        && now - *m_lastTriggerAt < DeviceChangeDebounce)
        return;
    // Recorded just for events that pass, so ignored repeats do not lengthen the waiting time.
    m_lastTriggerAt = now;
    m_lastTriggerDeviceId = source.deviceId;
    add(MusicHomeFetchEvent{.deviceChanged = true});
}

} // namespace orvia

#include "moc_music_home_bloc.cpp"
