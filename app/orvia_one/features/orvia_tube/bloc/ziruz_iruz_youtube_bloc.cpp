/*
 * Turns page events, back presses and messages from a YouTube web page into states and one-time
 * effects for the view to carry out. A blocked click runs through onBridgeMessage() and
 * handleBlockedPlayUrl(), which add navigate or play events; the play handlers fetch tracks
 * through Tube and end in enqueueTracks(), which emits the queue effect. The bloc keeps its own
 * urlHistory beside the web view's and derives prevUrl and the back decisions from it. Handlers
 * that wait for a fetch check emitter.isDone() before they emit again.
 */
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_youtube_bloc.h"

#include "core/clock.h"
#include "core/detach.h"
#include "core/lenient_json.h"
#include "data/dtos/ziruz_iruz_dto.h"
#include "sources/tube_member_content.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

using YoutubeState = ZiruzIruzYoutubeState;

// The latest state as the base of a new one: no effect unless one is given.
YoutubeState youtubeFresh(const YoutubeState &state)
{
    // effectSeq is copied unchanged, so a state built from this one does not count as a new
    // effect.
    YoutubeState next = state;
    next.effect.reset();
    return next;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The functions keep a raw pointer, so tube has to outlive the returned Tube. They are plain
// lambdas that return a task rather than coroutines themselves, so no capture is read after a
// suspension.
ZiruzIruzYoutubeBloc::Tube ZiruzIruzYoutubeBloc::Tube::over(TubeMemberContent &tube)
{
    TubeMemberContent *guarded = &tube;
    return {.playlistItems = [guarded](QString url) -> QCoro::Task<QList<Json>> {
                return guarded->youtubePlaylistItems(std::move(url));
            },
        .trackItems = [guarded](QString url) -> QCoro::Task<QList<Json>> {
            return guarded->youtubeTrackItems(std::move(url));
        },
        .shortTrack = [guarded](QString id) -> QCoro::Task<std::optional<Json>> {
            return guarded->youtubeShortTrack(std::move(id));
        },
        .setQueue = [guarded](ZiruzIruzYoutubePlayQueueEffect effect) -> QCoro::Task<> {
            return sendQueue(guarded, std::move(effect));
        }};
}

// The effect is taken by value and so lives in the coroutine frame until the request has finished.
// The answer is awaited but not read.
QCoro::Task<> ZiruzIruzYoutubeBloc::Tube::sendQueue(
    TubeMemberContent *tube, ZiruzIruzYoutubePlayQueueEffect effect)
{
    if (!tube)
        co_return;
    QCoro::Task<ResultValue<bool>> sending = tube->requestSetQueue(
        effect.controlApiBase, effect.playType, effect.orviaToken, effect.tracks, effect.shuffle);
    co_await std::move(sending);
}

// The first state is built from inputs before they are moved into m_in; m_urls then reads the site
// from m_in, which must be initialised before it.
ZiruzIruzYoutubeBloc::ZiruzIruzYoutubeBloc(Inputs inputs, QObject *parent)
    : Bloc(YoutubeState{.currentUrl = inputs.site.mobileHome(),
               .prevUrl = inputs.site.mobileHome(),
               .urlHistory = {inputs.site.mobileHome()}},
        parent)
    , m_in(std::move(inputs))
    , m_urls(m_in.site)
{
    on<ZiruzIruzYoutubeStarted>(&ZiruzIruzYoutubeBloc::onStarted);
    on<ZiruzIruzYoutubeControllerReady>(&ZiruzIruzYoutubeBloc::onControllerReady);
    on<ZiruzIruzYoutubePageStarted>(&ZiruzIruzYoutubeBloc::onPageStarted);
    on<ZiruzIruzYoutubePageFinished>(&ZiruzIruzYoutubeBloc::onPageFinished);
    on<ZiruzIruzYoutubeUrlSynced>(&ZiruzIruzYoutubeBloc::onUrlSynced);
    on<ZiruzIruzYoutubeNavigate>(&ZiruzIruzYoutubeBloc::onNavigate);
    on<ZiruzIruzYoutubeBridgeMessage>(&ZiruzIruzYoutubeBloc::onBridgeMessage);
    on<ZiruzIruzYoutubePlayUrl>(&ZiruzIruzYoutubeBloc::onPlayUrl);
    on<ZiruzIruzYoutubePlayAll>(&ZiruzIruzYoutubeBloc::onPlayAll);
    on<ZiruzIruzYoutubePullRefresh>(&ZiruzIruzYoutubeBloc::onPullRefresh);
    on<ZiruzIruzYoutubeForceReload>(&ZiruzIruzYoutubeBloc::onForceReload);
    on<ZiruzIruzYoutubeBackRequested>(&ZiruzIruzYoutubeBloc::onBackRequested);
    on<ZiruzIruzYoutubeBackInterceptSync>(&ZiruzIruzYoutubeBloc::onBackInterceptSync);
}

ZiruzIruzYoutubeBloc::~ZiruzIruzYoutubeBloc() = default;

QCoro::Task<> ZiruzIruzYoutubeBloc::handlePlayQueueEffect(ZiruzIruzYoutubePlayQueueEffect effect)
{
    // Without a setQueue function the effect does nothing.
    if (!m_in.tube.setQueue)
        co_return;
    QCoro::Task<> sending = m_in.tube.setQueue(std::move(effect));
    co_await std::move(sending);
}

// Returns the history as it stands after visiting url. From [home, A, B], visiting C gives [home,
// A, B, C], visiting B changes nothing, and visiting A cuts back to [home, A], since returning to
// an earlier page counts as going back.
QList<QString> ZiruzIruzYoutubeBloc::pushOrTrimHistory(
    QList<QString> history, const QString &url) const
{
    if (history.isEmpty())
        return {url};
    if (history.constLast() == url)
        return history;
    // Two different home addresses in a row count as one entry, and the first one is kept.
    if (m_urls.isYoutubeHome(history.constLast()) && m_urls.isYoutubeHome(url))
        return history;
    const qsizetype earlier = history.lastIndexOf(url);
    if (earlier >= 0) {
        // Keeps the found entry itself as the last one: index 1 leaves two entries.
        history.resize(earlier + 1);
        return history;
    }
    history.append(url);
    return history;
}

// For [home, A, B] this is A. A single entry is its own previous page, and an empty history gives
// an empty string.
QString ZiruzIruzYoutubeBloc::previousOf(const QList<QString> &history)
{
    if (history.size() >= 2)
        return history.at(history.size() - 2);
    return history.isEmpty() ? QString() : history.constFirst();
}

// Builds on the current state, so a handler that also changes the state emits that change first.
// The raised number tells two equal effects apart: the same toast sent twice goes out as, say, 5
// and then 6.
void ZiruzIruzYoutubeBloc::emitEffect(ZiruzIruzYoutubeEffect effect, Emitter &emitter) const
{
    YoutubeState next = state();
    next.effect = std::move(effect);
    next.effectSeq = state().effectSeq + 1;
    emitter(std::move(next));
}

// Clears only the two loading flags; the addresses and the history stay as they are. If both are
// already off, nothing is emitted.
void ZiruzIruzYoutubeBloc::restorePrevUrl(Emitter &emitter) const
{
    if (!state().loading && !state().pageLoading)
        return;
    YoutubeState next = youtubeFresh(state());
    next.loading = false;
    next.pageLoading = false;
    emitter(std::move(next));
}

void ZiruzIruzYoutubeBloc::onStarted(ZiruzIruzYoutubeStarted, Emitter emitter)
{
    YoutubeState next = youtubeFresh(state());
    next.loading = true;
    next.pageLoading = true;
    next.urlHistory = {m_in.site.mobileHome()};
    // Back presses are intercepted from the start, until onBackInterceptSync() or
    // onBackRequested() decides otherwise.
    next.interceptBack = true;
    emitter(std::move(next));
}

void ZiruzIruzYoutubeBloc::onControllerReady(ZiruzIruzYoutubeControllerReady event, Emitter emitter)
{
    // The history restarts at the given address, so entries from before the view was ready cannot
    // be gone back to. pageLoading is left as it was.
    YoutubeState next = youtubeFresh(state());
    next.loading = false;
    next.currentUrl = event.url;
    next.prevUrl = event.url;
    next.urlHistory = {event.url};
    emitter(std::move(next));
    // Emitted after the new state, which emitEffect() copies; the other way round, the state above
    // would be built without the effect.
    emitEffect(ZiruzIruzYoutubeLoadUrlEffect{event.url}, emitter);
}

// The history is left to onPageFinished(), so a page that starts but never finishes is not added
// from here.
void ZiruzIruzYoutubeBloc::onPageStarted(ZiruzIruzYoutubePageStarted event, Emitter emitter)
{
    YoutubeState next = youtubeFresh(state());
    next.pageLoading = true;
    next.currentUrl = event.url;
    emitter(std::move(next));
}

void ZiruzIruzYoutubeBloc::onPageFinished(ZiruzIruzYoutubePageFinished event, Emitter emitter)
{
    YoutubeState next = youtubeFresh(state());
    // An address that onNavigate() has already added is the last entry by now, so it is not added
    // twice.
    next.urlHistory = pushOrTrimHistory(next.urlHistory, event.url);
    next.currentUrl = event.url;
    next.prevUrl = previousOf(next.urlHistory);
    next.pageLoading = false;
    next.loading = false;
    emitter(std::move(next));
}

// Follows an address change without touching the loading flags. An empty or unchanged address
// emits nothing.
void ZiruzIruzYoutubeBloc::onUrlSynced(ZiruzIruzYoutubeUrlSynced event, Emitter emitter)
{
    if (event.url.isEmpty() || event.url == state().currentUrl)
        return;
    YoutubeState next = youtubeFresh(state());
    next.urlHistory = pushOrTrimHistory(next.urlHistory, event.url);
    next.currentUrl = event.url;
    next.prevUrl = previousOf(next.urlHistory);
    emitter(std::move(next));
}

void ZiruzIruzYoutubeBloc::onNavigate(ZiruzIruzYoutubeNavigate event, Emitter emitter)
{
    YoutubeState next = youtubeFresh(state());
    next.urlHistory = pushOrTrimHistory(next.urlHistory, event.url);
    // Here prevUrl is the page being left. Once the new page finishes, onPageFinished() works it
    // out again from the history.
    next.prevUrl = state().currentUrl;
    next.currentUrl = event.url;
    next.pageLoading = true;
    emitter(std::move(next));
    emitEffect(ZiruzIruzYoutubeLoadUrlEffect{event.url}, emitter);
}

QCoro::Task<> ZiruzIruzYoutubeBloc::onBridgeMessage(
    ZiruzIruzYoutubeBridgeMessage event, Emitter emitter)
{
    const Json &message = event.message;
    if (!message.is_object())
        co_return;
    // A type that is present but not a string ends the handling. A missing one becomes an empty
    // string, which matches no branch below.
    const Json *typeValue = presentMember(message, "type");
    if (typeValue && !typeValue->is_string())
        co_return;
    const QString type
        = typeValue ? QString::fromStdString(typeValue->get<std::string>()) : QString();
    const Json *rawData = presentMember(message, "data");
    // Data may be an object or a bare value. A bare value is wrapped as the url member, so the
    // code below reads both forms in the same way.
    Json data = Json::object();
    if (rawData && rawData->is_object())
        data = *rawData;
    else
        data["url"] = presentStringOrJsonText(rawData).toStdString();
    const QString url = presentStringOrJsonText(presentMember(data, "url"));
    if (type == u"scrollInfo") {
        const Json *top
            = rawData && rawData->is_object() ? presentMember(*rawData, "isAtTop") : nullptr;
        // A missing or non-boolean isAtTop counts as false.
        const bool atTop = top && top->is_boolean() && top->get<bool>();
        // Scroll messages that leave the flag as it is emit no state.
        if (atTop != state().isAtTop) {
            YoutubeState next = youtubeFresh(state());
            next.isAtTop = atTop;
            emitter(std::move(next));
        }
    } else if (type == u"PLAY_ALL_CLICKED") {
        // The last field is the shuffle value: 0 here, 1 for the shuffle button below.
        add(ZiruzIruzYoutubePlayAll{url, event.device, 0});
    } else if (type == u"SHUFFLE_CLICKED") {
        add(ZiruzIruzYoutubePlayAll{url, event.device, 1});
    } else if (type == u"BLOCKED_CLICK" || type == u"BLOCKED_NAVIGATION") {
        QCoro::Task<> deciding = handleBlockedPlayUrl(url, event.device, emitter);
        co_await std::move(deciding);
    }
}

// Decides what a blocked link becomes, and the first match wins: a playlist page to open, a short
// to queue, a video to play, a warning, or a plain navigation. The order matters because one
// address can match several tests, such as a video link that also names a list.
QCoro::Task<> ZiruzIruzYoutubeBloc::handleBlockedPlayUrl(
    QString url, ZiruzIruzYoutubeSession device, Emitter emitter)
{
    if (url.isEmpty())
        co_return;
    if (const std::optional<QString> nav = m_urls.playlistDetailNavUrl(url, state().currentUrl)) {
        add(ZiruzIruzYoutubeNavigate{*nav});
        co_return;
    }
    const QString list = m_urls.playlistListId(url).value_or(QString());
    if (!list.isEmpty()) {
        const QString current = state().currentUrl;
        // The page already shows this playlist, so there is nothing to open.
        if (m_urls.isPlaylistDetailUrl(current) && m_urls.playlistListId(current) == list)
            co_return;
        // An address with both a list and a video is not opened as a playlist; it goes on to the
        // checks below.
        if (!m_urls.isVideoPlayUrl(url)) {
            add(ZiruzIruzYoutubeNavigate{m_urls.playlistCanonicalUrl(list)});
            co_return;
        }
    }
    if (m_urls.isShortsUrl(url)) {
        const std::optional<QString> id = m_urls.shortsVideoId(url);
        // A shorts address without a readable id cannot be queued, so the user is told and the
        // page is reloaded.
        if (!id) {
            emitEffect(ZiruzIruzYoutubeShowToastEffect{u"str_warning_youtubePath"_s}, emitter);
            add(ZiruzIruzYoutubeForceReload{});
            co_return;
        }
        try {
            std::optional<Json> track;
            if (m_in.tube.shortTrack) {
                QCoro::Task<std::optional<Json>> reading = m_in.tube.shortTrack(*id);
                track = co_await std::move(reading);
            }
            // The bloc may have closed during the fetch, after which nothing may be emitted.
            if (emitter.isDone())
                co_return;
            if (track)
                enqueueTracks(device, {*track}, 0, 0, emitter);
        } catch (...) {
            // A failed lookup is only logged. The code after the handler still clears the loading
            // flags.
            logCaught(u"ziruzIruz.youtubeShort"_s, std::current_exception());
        }
        if (!emitter.isDone())
            restorePrevUrl(emitter);
        co_return;
    }
    if (m_urls.isVideoPlayUrl(url)) {
        add(ZiruzIruzYoutubePlayUrl{url, device});
        co_return;
    }
    if (!m_urls.playlistListId(url)) {
        if (m_urls.shouldWarnBlockedPath(url)) {
            emitEffect(ZiruzIruzYoutubeShowToastEffect{u"str_warning_youtubePath"_s}, emitter);
            add(ZiruzIruzYoutubeForceReload{});
        }
        co_return;
    }
    // Reached only when playlistListId() gives an id that is empty: non-empty ones were dealt with
    // above, and a missing one ends in the branch before this.
    add(ZiruzIruzYoutubeNavigate{url});
}

// Gets the tracks of a watch address, falling back to the single video when the list comes back
// empty or its fetch throws. An empty result means that neither way gave a track.
QCoro::Task<QList<Json>> ZiruzIruzYoutubeBloc::loadWatchTracks(QString url)
{
    // This coroutine has no emitter to ask, so a QPointer tells whether the bloc is still there
    // after a wait.
    QPointer self(this);
    try {
        if (m_in.tube.trackItems) {
            QCoro::Task<QList<Json>> reading = m_in.tube.trackItems(m_urls.canonicalWatchUrl(url));
            QList<Json> tracks = co_await std::move(reading);
            if (!tracks.isEmpty())
                co_return tracks;
        }
    } catch (...) {
        // The fallback has to follow the handler rather than sit in it, since C++ does not allow
        // co_await inside a catch block.
        logCaught(u"ziruzIruz.youtubePlayUrl.tracks"_s, std::current_exception());
    }
    if (!self)
        co_return {};
    const std::optional<QString> id = m_urls.videoIdFromUrl(url);
    if (!id || id->isEmpty() || !m_in.tube.shortTrack)
        co_return {};
    // Not guarded here: an exception from this lookup travels to onPlayUrl(), which shows the
    // failure toast.
    QCoro::Task<std::optional<Json>> reading = m_in.tube.shortTrack(*id);
    const std::optional<Json> track = co_await std::move(reading);
    if (track)
        co_return QList<Json>{*track};
    co_return {};
}

// Tries up to three sources in turn: the list built from the video id, the mix playlist named by
// the address, then the tracks of the video itself. Whatever happens, the loading flags are
// cleared at the end unless the emitter is done.
QCoro::Task<> ZiruzIruzYoutubeBloc::onPlayUrl(ZiruzIruzYoutubePlayUrl event, Emitter emitter)
{
    // event is a by-value parameter kept in the coroutine frame, so this reference stays valid
    // across the waits below.
    const QString &url = event.url;
    try {
        bool queued = false;
        const QString video = m_urls.watchVideoId(url).value_or(QString());
        // Asks for the list whose id is RD followed by the video id, so video X gives RDX. An
        // address that contains pp= skips this step.
        if (!video.isEmpty() && url.contains(u"list="_s) && !url.contains(u"pp="_s)
            && m_in.tube.playlistItems) {
            QCoro::Task<QList<Json>> reading
                = m_in.tube.playlistItems(m_in.site.barePlaylistUrl(u"RD"_s + video));
            const QList<Json> mix = co_await std::move(reading);
            if (emitter.isDone())
                co_return;
            // An empty answer leaves queued false, so the next source is tried.
            if (!mix.isEmpty()) {
                enqueueTracks(event.device, mix, std::nullopt, 0, emitter);
                queued = true;
            }
        }
        if (!queued && m_urls.hasMixPlaylist(url)) {
            QList<Json> mix;
            if (m_in.tube.playlistItems) {
                QCoro::Task<QList<Json>> reading
                    = m_in.tube.playlistItems(m_urls.mixPlaylistUrl(url));
                mix = co_await std::move(reading);
                if (emitter.isDone())
                    co_return;
            }
            // Called even with an empty list, in which case enqueueTracks() shows the failure
            // toast. No index means that the whole list is queued.
            enqueueTracks(event.device, mix, std::nullopt, 0, emitter);
        } else if (!queued) {
            QCoro::Task<QList<Json>> loading = loadWatchTracks(url);
            const QList<Json> tracks = co_await std::move(loading);
            if (emitter.isDone())
                co_return;
            // Index 0 queues only the first track, even if the fetch returned several.
            enqueueTracks(event.device, tracks, 0, 0, emitter);
        }
    } catch (...) {
        logCaught(u"ziruzIruz.youtubePlayUrl"_s, std::current_exception());
        if (!emitter.isDone())
            emitEffect(ZiruzIruzYoutubeShowToastEffect{u"tidal_play_failed"_s}, emitter);
    }
    if (!emitter.isDone())
        restorePrevUrl(emitter);
}

QCoro::Task<> ZiruzIruzYoutubeBloc::onPlayAll(ZiruzIruzYoutubePlayAll event, Emitter emitter)
{
    const QString list = m_urls.playlistListId(event.url).value_or(QString());
    if (list.isEmpty())
        co_return;
    // The shuffle value is part of the key, so pressing shuffle right after play all on list L
    // compares L:1 with L:0 and goes through.
    const QString key = list + u':' + QString::number(event.shuffle);
    const std::chrono::milliseconds now
        = m_in.clock ? m_in.clock->monotonicNow() : std::chrono::milliseconds(0);
    // The same button pressed again within PlayAllRepeatGuard is ignored.
    if (m_lastPlayAllKey == key && m_lastPlayAllAt && now - *m_lastPlayAllAt < PlayAllRepeatGuard)
        co_return;
    // Recorded before the fetch, so a second press while it is still running is caught too. A
    // press whose fetch fails counts as well.
    m_lastPlayAllKey = key;
    m_lastPlayAllAt = now;
    try {
        QList<Json> tracks;
        if (m_in.tube.playlistItems) {
            QCoro::Task<QList<Json>> reading
                = m_in.tube.playlistItems(m_in.site.barePlaylistUrl(list));
            tracks = co_await std::move(reading);
            if (emitter.isDone())
                co_return;
        }
        enqueueTracks(event.device, tracks, std::nullopt, event.shuffle, emitter);
    } catch (...) {
        logCaught(u"ziruzIruz.youtubePlayAll"_s, std::current_exception());
        if (!emitter.isDone())
            emitEffect(
                ZiruzIruzYoutubeShowToastEffect{u"yotube_playlis_get_info_error"_s}, emitter);
    }
    if (!emitter.isDone())
        restorePrevUrl(emitter);
}

// The common end of the play handlers: checks that there is something to play and a device to play
// it on, converts the tracks and emits the queue effect. Without an index all tracks go in; with
// one, just that track.
void ZiruzIruzYoutubeBloc::enqueueTracks(const ZiruzIruzYoutubeSession &device,
    const QList<Json> &tracks, std::optional<int> index, int shuffle, Emitter &emitter) const
{
    if (tracks.isEmpty() || !device.controlApiBase || device.controlApiBase->isEmpty()) {
        emitEffect(ZiruzIruzYoutubeShowToastEffect{u"tidal_play_failed"_s}, emitter);
        return;
    }
    QList<Json> entries;
    for (const Json &track : tracks)
        entries.append(ZiruzIruzDto::queueItem(track));
    if (index) {
        // An index outside the list gives an empty queue, which the next check drops without a
        // toast. For three tracks, index 0 gives one entry and index 3 gives none.
        entries = *index >= 0 && *index < entries.size() ? QList<Json>{entries.at(*index)}
                                                         : QList<Json>{};
    }
    if (entries.isEmpty())
        return;
    // Without a playType function the default play type is sent.
    emitEffect(ZiruzIruzYoutubePlayQueueEffect{.controlApiBase = *device.controlApiBase,
                   .tracks = std::move(entries),
                   .shuffle = shuffle,
                   .playType = m_in.playType ? m_in.playType() : DefaultPlayType,
                   .orviaToken = device.orviaToken},
        emitter);
}

void ZiruzIruzYoutubeBloc::onPullRefresh(ZiruzIruzYoutubePullRefresh, Emitter emitter)
{
    YoutubeState next = youtubeFresh(state());
    // The loading state goes out before the reload effect, so the view shows it when the reload
    // begins.
    next.pageLoading = true;
    emitter(std::move(next));
    emitEffect(ZiruzIruzYoutubeReloadEffect{}, emitter);
}

void ZiruzIruzYoutubeBloc::onForceReload(ZiruzIruzYoutubeForceReload, Emitter emitter)
{
    onPullRefresh({}, std::move(emitter));
}

// Tries the ways back in a fixed order: close the screen from the home page, step back in the web
// view, load the previous entry of urlHistory, and otherwise close the screen. now refers to the
// live state, so it is read only before anything is emitted.
void ZiruzIruzYoutubeBloc::onBackRequested(ZiruzIruzYoutubeBackRequested event, Emitter emitter)
{
    const YoutubeState &now = state();
    // The home page closes the screen even when the web view could still go back.
    if (m_urls.isYoutubeHome(now.currentUrl)) {
        YoutubeState next = youtubeFresh(now);
        next.urlHistory = {now.currentUrl.isEmpty() ? m_in.site.mobileHome() : now.currentUrl};
        // Switched off before the close effect goes out, so that the screen's own closing is not
        // intercepted as another back press.
        next.interceptBack = false;
        emitter(std::move(next));
        emitEffect(ZiruzIruzYoutubeCloseScreenEffect{}, emitter);
        return;
    }
    // The history is not changed here. When the web view reports the earlier page,
    // pushOrTrimHistory() cuts the list back to it.
    if (event.webCanGoBack) {
        emitEffect(ZiruzIruzYoutubeGoBackWebViewEffect{}, emitter);
        return;
    }
    if (now.urlHistory.size() >= 2) {
        YoutubeState next = youtubeFresh(now);
        // Removing the last entry of [home, A, B] loads A, with home as prevUrl. At least two
        // entries are required, so the list is not empty afterwards.
        next.urlHistory.removeLast();
        next.currentUrl = next.urlHistory.constLast();
        next.prevUrl = previousOf(next.urlHistory);
        next.pageLoading = true;
        // Copied because next is moved from before the effect is built.
        const QString target = next.currentUrl;
        emitter(std::move(next));
        emitEffect(ZiruzIruzYoutubeLoadUrlEffect{target}, emitter);
        return;
    }
    YoutubeState next = youtubeFresh(now);
    next.interceptBack = false;
    emitter(std::move(next));
    emitEffect(ZiruzIruzYoutubeCloseScreenEffect{}, emitter);
}

void ZiruzIruzYoutubeBloc::onBackInterceptSync(
    ZiruzIruzYoutubeBackInterceptSync event, Emitter emitter)
{
    // Two or more entries are enough to intercept. With only one, the web view must be able to go
    // back from a page other than home: at home with one entry the result is false, so a back
    // press is left to the screen.
    const YoutubeState &now = state();
    const bool intercept = now.urlHistory.size() >= 2
        || (event.webCanGoBack && !m_urls.isYoutubeHome(now.currentUrl));
    if (intercept == now.interceptBack)
        return;
    YoutubeState next = youtubeFresh(now);
    next.interceptBack = intercept;
    emitter(std::move(next));
}

} // namespace orvia

#include "moc_ziruz_iruz_youtube_bloc.cpp"
