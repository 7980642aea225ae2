/*
 * Turns a playback into related sections: its key is answered from the cache, joined to a running
 * load, or loaded anew after a pause. The load runs detached and writes into a shared record,
 * whose followers wake at its news and emit the list so far. The handler is restartable, so a
 * newer request stops the earlier follower at its next check, while the load itself goes on and
 * can still fill the cache. When a load has ended, missing artist pictures are filled in and the
 * merged list is cached and shown. The bloc may be destroyed during a co_await, so the coroutines
 * test a QPointer before touching members afterwards.
 */
#include "orvia_one/features/now_playing/related/playing_related_bloc.h"

#include "core/clock.h"
#include "core/completer.h"
#include "core/detach.h"
#include "orvia_one/features/now_playing/related/playing_related_meta.h"
#include "sources/content_artist_image_fill.h"

#include <QPointer>

#include <chrono>
#include <exception>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia {

// One load in flight, shared by every request for its key: the last list it told, whether it
// has ended, and the news of either, which each follower awaits.
struct PlayingRelatedBloc::RelatedLoad
{
    QList<ContentModule> latest;
    bool done = false;
    int version = 0;
    Completer<> news;

    void tell()
    {
        // A completer fires once, so the fresh one is put in place before the old one completes. A
        // follower that wakes and waits again then gets the next news, not the news already told.
        const Completer<> told = news;
        news = Completer<>();
        told.safeComplete();
    }
};

namespace {
namespace ORVIA_UNIT {

bool isBugs(const QString &type)
{
    return type == u"BUGS"_s || type == u"BUGS_VIDEO"_s || type == u"BUGS_MV"_s;
}

bool isTidal(const QString &type)
{
    return type == u"TIDAL"_s || type == u"TIDAL_VIDEO"_s;
}

bool isTube(const QString &type)
{
    return type == u"ZIRUZIRUZ"_s || type == u"YOUTUBE"_s;
}

// Passes shared news on to one follower's own completer. The silence timer or the destructor can
// then end that single wait without completing the news for the other followers.
QCoro::Task<> wakeOnNews(Completer<> news, Completer<bool> woke)
{
    try {
        co_await news.future();
    } catch (...) {
        // An abandoned load wakes its followers too.
    }
    woke.safeComplete(true);
}

// Tells one empty list and ends, so a play type without a loader takes the same path as a real
// load.
QCoro::Task<> emptyLoad(ContentModulesListener listener)
{
    listener({});
    co_return;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Has to accept the same types as keyFor(). Upper-casing comes first because the helpers compare
// exactly: "bugs_mv" becomes "BUGS_MV" and is accepted.
bool playingSupportsRelated(const QString &playType)
{
    const QString type = playType.toUpper();
    return isBugs(type) || isTidal(type) || isTube(type) || type == u"QOBUZ"_s
        || type == u"APPLE_MUSIC"_s || type == u"MUSIC"_s;
}

PlayingRelatedBloc::PlayingRelatedBloc(Inputs inputs, QObject *parent)
    : Bloc(PlayingRelatedState{}, parent), m_inputs(std::move(inputs))
{
    on(&PlayingRelatedBloc::onEnsureLoaded, restartable());
}

PlayingRelatedBloc::~PlayingRelatedBloc()
{
    // Followers waiting for news of a load wake and find the holder gone.
    for (const Completer<bool> &wait : m_waits)
        wait.safeComplete(false);
}

void PlayingRelatedBloc::blocToEnsureLoaded(const PlaybackState &playback)
{
    add(PlayingRelatedEnsureLoadedEvent{.playback = playback});
}

// The prefix keeps equal ids of different sources apart. Variants of one source share it, so
// "TIDAL_VIDEO" also yields "TIDAL|…", and only the values after the prefix can tell the two
// apart.
std::optional<QString> PlayingRelatedBloc::keyFor(const PlaybackState &playback)
{
    const QString type = playback.playType.toUpper();
    if (isBugs(type))
        return u"BUGS|"_s + bugsRelatedLoadKey(BugsRelatedMeta::fromPlayback(playback));
    if (isTidal(type))
        return u"TIDAL|"_s + tidalRelatedLoadKey(TidalRelatedMeta::fromPlayback(playback));
    if (type == u"QOBUZ"_s)
        return u"QOBUZ|"_s + qobuzRelatedLoadKey(QobuzRelatedMeta::fromPlayback(playback));
    if (type == u"APPLE_MUSIC"_s)
        return u"APPLE_MUSIC|"_s + appleMusicRelatedLoadKey(playback);
    if (isTube(type))
        return u"ZIRUZIRUZ|"_s + ziruzIruzRelatedLoadKey(playback);
    if (type == u"MUSIC"_s)
        return u"MUSIC|"_s + musicRelatedLoadKey(MusicRelatedMeta::fromPlayback(playback));
    return std::nullopt;
}

// Sections made from the playback alone, shown until the load tells its first list. The tube types
// and "MUSIC" have none and start out empty.
QList<ContentModule> PlayingRelatedBloc::seedModules(const PlaybackState &playback)
{
    const QString type = playback.playType.toUpper();
    if (isBugs(type))
        return bugsRelatedSeedModules(playback);
    if (isTidal(type))
        return tidalRelatedSeedModules(playback);
    if (type == u"QOBUZ"_s)
        return qobuzRelatedSeedModules(playback);
    if (type == u"APPLE_MUSIC"_s)
        return appleMusicRelatedSeedModules(playback);
    return {};
}

// A hit moves to the back, because writeCache() evicts from the front. Reading the oldest of 20
// entries thus saves it from the next eviction.
std::optional<QList<ContentModule>> PlayingRelatedBloc::readCache(const QString &key)
{
    for (qsizetype i = 0; i < m_cache.size(); ++i) {
        if (m_cache[i].first != key)
            continue;
        auto entry = m_cache.takeAt(i);
        m_cache.append(entry);
        return entry.second;
    }
    return std::nullopt;
}

void PlayingRelatedBloc::writeCache(const QString &key, const QList<ContentModule> &modules)
{
    // Dropping the old entry first keeps each key in the list at most once, which is why the
    // search may stop at the first match. It also makes a rewrite count as the latest use.
    for (qsizetype i = 0; i < m_cache.size(); ++i) {
        if (m_cache[i].first == key) {
            m_cache.removeAt(i);
            break;
        }
    }
    m_cache.append({key, modules});
    while (m_cache.size() > CacheSize)
        m_cache.removeFirst();
}

std::shared_ptr<PlayingRelatedBloc::RelatedLoad> PlayingRelatedBloc::sharedLoad(
    const QString &key, const QString &type, const PlaybackState &playback)
{
    if (const auto running = m_inFlight.value(key))
        return running;
    auto load = std::make_shared<RelatedLoad>();
    // Registered before it starts: a load that finishes without suspending removes its own entry
    // inside runLoad(), and inserting afterwards would leave an ended load in the map.
    m_inFlight.insert(key, load);
    detach(runLoad(key, type, playback, load), u"playingRelated.load"_s);
    return load;
}

// The arguments are taken by value because the task is detached and outlives the references its
// caller holds.
QCoro::Task<> PlayingRelatedBloc::runLoad(
    QString key, QString type, PlaybackState playback, std::shared_ptr<RelatedLoad> load)
{
    QPointer self(this);
    // Captures only the shared record, not the bloc, so a loader may still call it after the bloc
    // is gone. Lists told after the end are ignored.
    const ContentModulesListener listener = [load](const QList<ContentModule> &modules) {
        if (load->done)
            return;
        load->latest = modules;
        ++load->version;
        load->tell();
    };
    bool failed = false;
    try {
        QCoro::Task<> task = m_inputs.load ? m_inputs.load(type, playback, listener)
                                           : dispatch(type, playback, listener);
        co_await std::move(task);
    } catch (...) {
        logCaught(u"playingRelated.load"_s, std::current_exception());
        failed = true;
    }
    // The end is marked and the key released before the last tell(), so a follower woken by it
    // finds the load finished, and a later request does not join it.
    load->done = true;
    if (self) {
        if (!failed && !load->latest.isEmpty())
            self->writeCache(key, load->latest);
        if (self->m_inFlight.value(key) == load)
            self->m_inFlight.remove(key);
    }
    load->tell();
}

// Not a coroutine itself: it hands back the loader's task. The references passed on stay valid
// because runLoad() keeps the playback and the listener in its frame until that task ends.
QCoro::Task<> PlayingRelatedBloc::dispatch(const QString &type, const PlaybackState &playback,
    const ContentModulesListener &listener) const
{
    const PlayingRelatedSources &sources = m_inputs.sources;
    if (isBugs(type))
        return loadBugsRelatedModules(sources, playback, listener);
    if (isTidal(type))
        return loadTidalRelatedModules(sources, playback, listener);
    if (type == u"QOBUZ"_s)
        return loadQobuzRelatedModules(sources, playback, listener);
    if (type == u"APPLE_MUSIC"_s)
        return loadAppleMusicRelatedModules(sources, playback, listener);
    if (isTube(type))
        return loadZiruzIruzRelatedModules(sources, playback, listener);
    if (type == u"MUSIC"_s)
        return loadMusicRelatedModules(sources, playback, listener);
    return emptyLoad(listener);
}

// Null means that the request ends once its list is shown, with no pictures looked up. Without a
// replacement function this is the case for the tube types.
ContentRepository *PlayingRelatedBloc::imageSource(const QString &type) const
{
    if (m_inputs.imageSource)
        return m_inputs.imageSource(type);
    const PlayingRelatedSources &sources = m_inputs.sources;
    if (isBugs(type))
        return sources.bugs;
    if (isTidal(type))
        return sources.tidal;
    if (type == u"QOBUZ"_s)
        return sources.qobuz;
    if (type == u"APPLE_MUSIC"_s)
        return sources.appleMusic;
    if (type == u"MUSIC"_s)
        return sources.music;
    return nullptr;
}

// News, the timer or the destructor may end the wait, and the first of them decides the result.
// The limit counts anew for each wait: a load that tells something every 10 seconds never reaches
// the 15 second limit, however long it runs.
QCoro::Task<bool> PlayingRelatedBloc::waitForNews(std::shared_ptr<RelatedLoad> load)
{
    Completer<bool> woke;
    m_waits.push_back(woke);
    detach(wakeOnNews(load->news, woke), u"playingRelated.news"_s);
    const TimerHandle silence = m_inputs.clock->singleShot(
        std::chrono::milliseconds(SilenceLimitMs), this, [woke] { woke.safeComplete(false); });
    QPointer self(this);
    const bool arrived = co_await woke.future();
    if (self)
        std::erase(self->m_waits, woke);
    co_return arrived;
}

QCoro::Task<> PlayingRelatedBloc::onEnsureLoaded(
    PlayingRelatedEnsureLoadedEvent event, Emitter emitter)
{
    QPointer self(this);
    const PlaybackState playback = std::move(event.playback);
    const QString type = playback.playType.toUpper();
    const std::optional<QString> found = keyFor(playback);
    if (!found) {
        // A state that is already empty is not emitted again.
        if (!state().loadKey.isEmpty())
            emitter(PlayingRelatedState{});
        co_return;
    }
    const QString key = *found;
    // Already shown in full. A finished but empty list does not count, so asking again for that
    // track tries another load.
    if (key == state().loadKey && !state().loading && !state().modules.isEmpty())
        co_return;
    if (const auto cached = readCache(key)) {
        emitter({.loadKey = key, .modules = *cached, .loading = false});
        co_return;
    }
    const auto running = m_inFlight.value(key);
    if (!running || running->latest.isEmpty()) {
        const QList<ContentModule> seeds = seedModules(playback);
        if (!seeds.isEmpty())
            emitter({.loadKey = key, .modules = seeds, .loading = true});
        else if (state().loadKey != key || state().modules.isEmpty())
            emitter({.loadKey = key, .modules = {}, .loading = true});
    } else {
        emitter({.loadKey = key, .modules = running->latest, .loading = !running->done});
    }
    if (!running) {
        // A newer request during the pause marks this emitter done, so the skipped track starts no
        // load. Joining a running load needs no pause.
        co_await m_inputs.clock->delay(std::chrono::milliseconds(StartDelayMs));
        if (!self || emitter.isDone())
            co_return;
        if (const auto cached = readCache(key)) {
            emitter({.loadKey = key, .modules = *cached, .loading = false});
            co_return;
        }
    }
    const std::shared_ptr<RelatedLoad> load = sharedLoad(key, type, playback);
    if (!load->latest.isEmpty())
        emitter({.loadKey = key, .modules = load->latest, .loading = !load->done});
    // The version tells a new list from a bare wake-up. After two lists it stands at 2, and the
    // closing tell() leaves it there, so the loop does not emit the same list again.
    int seen = load->version;
    while (!load->done) {
        QCoro::Task<bool> news = waitForNews(load);
        const bool arrived = co_await std::move(news);
        if (!self || emitter.isDone())
            co_return;
        // After silence the latest list is shown as final, but the load is not cancelled and may
        // still cache a fuller one.
        if (!arrived)
            break;
        if (load->version != seen) {
            seen = load->version;
            emitter({.loadKey = key, .modules = load->latest, .loading = true});
        }
    }
    // A copy, because a load given up on after silence can still replace its latest list while the
    // pictures are being fetched.
    const QList<ContentModule> modules = load->latest;
    if (!modules.isEmpty())
        writeCache(key, modules);
    emitter({.loadKey = key, .modules = modules, .loading = false});

    ContentRepository *source = imageSource(type);
    if (!source || !m_inputs.imageFill || modules.isEmpty())
        co_return;
    QList<ContentModule> filled;
    try {
        QCoro::Task<QList<ContentModule>> filling
            = m_inputs.imageFill->fillMissingArtistImagesInModules(*source, modules);
        filled = co_await std::move(filling);
    } catch (...) {
        // A failure costs only the pictures: the sections were emitted and cached before the
        // lookup began.
        logCaught(u"playingRelated.artistImages"_s, std::current_exception());
        co_return;
    }
    // The lookup may outlast the track, so its result is used only while this request is current
    // and its key is still shown.
    if (!self || emitter.isDone() || state().loadKey != key)
        co_return;
    const std::optional<QList<ContentModule>> merged
        = mergeFilledArtistImageModules(modules, filled);
    if (!merged)
        co_return;
    writeCache(key, *merged);
    emitter({.loadKey = key, .modules = *merged, .loading = false});
}

} // namespace orvia

#include "moc_playing_related_bloc.cpp"
