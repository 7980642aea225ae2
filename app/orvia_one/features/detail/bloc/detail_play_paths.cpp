/*
 * Decides how music on a detail page reaches the player, and sends it there. The free functions
 * choose a road from a page snapshot, a provider id or an item; the DetailPlayPaths methods turn
 * that choice into requests. A header play ends in playListNow when there is a row list, and
 * otherwise goes through play, which picks the page's source or another service's provider. Tapped
 * rows split by source in the same way, and both kinds of play use loadRemainingTracks when rows
 * are missing. The page and this object can go away during a wait, so QPointers are tested before
 * work goes on.
 */
#include "orvia_one/features/detail/bloc/detail_play_paths.h"

#include "core/app_error.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "orvia_one/shared/content/service_login_guard.h"

#include <exception>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Wraps a ready value in a task, so that both arms of a conditional expression have the same task
// type.
template<typename T>
QCoro::Task<T> answerOf(T value)
{
    co_return value;
}

// Stands in for a play request whose page is gone. The co_return after the throw is what makes
// this a coroutine: the error is kept in the task and comes out where it is awaited, not at the
// call.
QCoro::Task<> nothingSent()
{
    throw AppError(QString());
    co_return;
}

bool isKindOf(const ContentItem &item, std::initializer_list<ContentItemKind> kinds)
{
    for (const ContentItemKind kind : kinds) {
        if (item.kind == kind)
            return true;
    }
    return false;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

DetailPlayPage::~DetailPlayPage() = default;

bool detailHeaderStandsForList(const ContentItem &header, const QString &providerId)
{
    return presentMember(header.raw, "_radio") != nullptr || providerId == u"orvia_home"_s
        || isKindOf(
            header, {ContentItemKind::album, ContentItemKind::playlist, ContentItemKind::mix});
}

// An empty list passes, so callers that need something to play test for emptiness first.
bool isPlayableTrackList(const QList<ContentItem> &items)
{
    for (const ContentItem &item : items) {
        if (!isKindOf(item, {ContentItemKind::track, ContentItemKind::video}))
            return false;
    }
    return true;
}

std::optional<QList<ContentItem>> detailPlayAllItems(
    const DetailPageView &page, const QString &providerId)
{
    // This case is final, whatever the rows are. A done playlist with no rows gives an empty list,
    // not nullopt, and playAll then answers false where nullopt would have the source play the
    // header.
    if (detailHeaderStandsForList(page.header, providerId))
        return page.done ? std::optional(page.items) : std::nullopt;
    // For other headers the rows themselves decide. A done page of 20 tracks gives those 20; with
    // one album among them it gives nothing here.
    if (!page.items.isEmpty() && isPlayableTrackList(page.items))
        return page.done ? std::optional(page.items) : std::nullopt;
    if (providerId.toUpper() == u"VIDEO"_s && page.done && !page.items.isEmpty())
        return page.items;
    return std::nullopt;
}

// Covers the first two cases of detailPlayAllItems while the page is still incomplete. An
// unfinished page with no rows, whose header does not stand for a list, answers false, so the
// source plays the header.
bool detailNeedsEnsureAllTracks(const DetailPageView &page, const QString &providerId)
{
    if (page.done)
        return false;
    if (detailHeaderStandsForList(page.header, providerId))
        return true;
    return !page.items.isEmpty() && isPlayableTrackList(page.items);
}

// The two tests cannot both hold: a list needs a done page, and loading the rest needs one that is
// not done. playAllFromHeaderNow makes the same two tests itself, so a change to the choice
// belongs in both places.
DetailHeaderPlayRoad detailHeaderPlayRoad(const DetailPageView &page, const QString &providerId)
{
    if (detailPlayAllItems(page, providerId))
        return DetailHeaderPlayRoad::PlayLoaded;
    if (detailNeedsEnsureAllTracks(page, providerId))
        return DetailHeaderPlayRoad::LoadRemainingThenPlay;
    return DetailHeaderPlayRoad::SourcePlaysHeader;
}

bool detailIsNativeSource(const QString &providerId, const QString &source)
{
    return providerId == u"orvia_home"_s || source.isEmpty()
        || source.toUpper() == providerId.toUpper();
}

bool isAppleLibraryAlbum(const ContentItem &item)
{
    return item.kind == ContentItemKind::album
        && memberText(item.raw, "type").toUpper() == u"LIBRARY-ALBUMS"_s;
}

// With 10 siblings, index 0 to 9 can pass and 10 cannot. A tap that fails here is still played,
// but without loading the full list first.
bool tapUsesFromHerePlay(const std::optional<QList<ContentItem>> &siblings,
    const std::optional<int> &index, int playType)
{
    return siblings && index && *index >= 0 && *index < siblings->size()
        && queueFromModeFromSetting(playType).has_value();
}

QString detailItemSource(const ContentItem &item)
{
    if (const std::optional<QString> service = resolveItemServiceSource(item))
        return *service;
    return memberText(item.raw, "source");
}

DetailPlayPaths::DetailPlayPaths(DetailPlayPage &page, Inputs inputs, QObject *parent)
    : QObject(parent), m_page(&page), m_in(std::move(inputs))
{ }

DetailPlayPaths::~DetailPlayPaths() = default;

QueuePlayMode DetailPlayPaths::tapQueueMode() const
{
    return m_in.actions.tapQueueMode();
}

// The host with its isShown narrowed: it is false once the page is gone, and otherwise asks the
// original check if one was given. The lambda holds copies of both, so it does not need this
// object to be alive.
TrackProgressHost DetailPlayPaths::progressHost() const
{
    TrackProgressHost host = m_in.progress;
    host.isShown
        = [page = m_page, shown = m_in.progress.isShown] { return page && (!shown || shown()); };
    return host;
}

std::optional<ContentItem> DetailPlayPaths::recentPlaylist() const
{
    if (!m_page)
        return std::nullopt;
    const ContentItem header = m_page->pageView().header;
    if (header.kind == ContentItemKind::playlist || isAppleLibraryAlbum(header))
        return header;
    return std::nullopt;
}

// Nothing of this object is touched after the wait, so it may be destroyed while the action runs.
// No answer from the step counts as false.
QCoro::Task<bool> DetailPlayPaths::runPlayBusy(
    std::function<QCoro::Task<bool>()> action, bool locked)
{
    if (locked)
        co_return co_await action();
    QCoro::Task<std::optional<bool>> busy = m_in.actions.runPlayBusy(std::move(action));
    const std::optional<bool> answer = co_await std::move(busy);
    co_return answer.value_or(false);
}

QCoro::Task<bool> DetailPlayPaths::playAllFromHeader(bool shuffle)
{
    // The step may run the action later, so this object is tested at that time. The lambda is a
    // plain function that returns a task; if it were itself a coroutine, its captures would live
    // in the closure, which would then have to outlive the run.
    std::function<QCoro::Task<bool>()> action = [self = QPointer(this), shuffle] {
        return self ? self->playAllFromHeaderNow(shuffle) : answerOf(false);
    };
    return runPlayBusy(std::move(action), false);
}

// Must run inside the queue-play step, since it passes locked as true to playAll. The page state,
// provider id and mode are read once at the start, and the header sent at the end is the one from
// that first snapshot.
QCoro::Task<bool> DetailPlayPaths::playAllFromHeaderNow(bool shuffle)
{
    if (!m_page)
        co_return false;
    QPointer self(this);
    const DetailPageView page = m_page->pageView();
    const QString providerId = m_in.provider.id();
    const int count = int(detailTrackCount(page));
    const int loaded = int(page.items.size());
    const QueuePlayMode mode = tapQueueMode();
    std::optional<QList<ContentItem>> list = detailPlayAllItems(page, providerId);
    // After this block `list` always has a value, even if it is empty; a failed load leaves by
    // exception instead. With 50 of 300 tracks loaded, the progress options get total 300 and
    // initialLoaded 50.
    if (!list && detailNeedsEnsureAllTracks(page, providerId)) {
        std::function<QCoro::Task<QList<ContentItem>>(PlayProgress)> work
            = [self](PlayProgress progress) {
                  return self ? self->loadRemainingTracks(std::move(progress))
                              : answerOf(QList<ContentItem>());
              };
        const TrackProgressOptions options{.total = count, .initialLoaded = loaded};
        QCoro::Task<QList<ContentItem>> loading
            = runWithGetTrackProgress<QList<ContentItem>>(std::move(work), progressHost(), options);
        list = co_await std::move(loading);
        if (!self || !m_page)
            co_return false;
    }
    // Only the road where the source plays the header is left here. playAll gets no list and hands
    // over to play with the sign-in guard off.
    if (!list) {
        std::function<QCoro::Task<bool>(PlayProgress)> work = [self, header = page.header, mode,
                                                                  shuffle](PlayProgress progress) {
            return self
                ? self->playAll(header, mode, true, std::nullopt, std::move(progress), shuffle)
                : answerOf(false);
        };
        const TrackProgressOptions options{
            .total = count, .closeWhenLoaded = true, .initialLoaded = loaded};
        QCoro::Task<bool> playing
            = runWithGetTrackProgress<bool>(std::move(work), progressHost(), options);
        co_return co_await std::move(playing);
    }
    QCoro::Task<bool> playing = playAll(page.header, mode, true, list, {}, shuffle);
    co_return co_await std::move(playing);
}

// Starts at once if the page is done. Otherwise pageChanged() is turned into progress reports for
// as long as loadAllRemaining() runs.
QCoro::Task<QList<ContentItem>> DetailPlayPaths::loadRemainingTracks(PlayProgress onProgress)
{
    if (!m_page)
        co_return QList<ContentItem>();
    if (const DetailPageView page = m_page->pageView(); page.done)
        co_return page.items;
    // A local pointer, because the code after the wait must not read a member of an object that
    // may be gone.
    QPointer<DetailPlayPage> page = m_page;
    // Using this object as the context drops the connection if it is destroyed during the load.
    const QMetaObject::Connection reports
        = connect(page, &DetailPlayPage::pageChanged, this, [page, onProgress] {
              if (!page || !onProgress)
                  return;
              const DetailPageView now = page->pageView();
              onProgress(int(now.items.size()), int(detailTrackCount(now)));
          });
    QList<ContentItem> rows;
    std::exception_ptr failure;
    try {
        QCoro::Task<QList<ContentItem>> loading = page->loadAllRemaining();
        rows = co_await std::move(loading);
    } catch (...) {
        // The failure is kept until the connection is removed, then thrown on. Without that, later
        // page changes would go on calling onProgress for a play that has ended.
        failure = std::current_exception();
    }
    QObject::disconnect(reports);
    if (failure)
        std::rethrow_exception(failure);
    co_return rows;
}

// Not a coroutine itself: it returns the task of the road it picks. An empty list is refused
// before a queue-play step is opened.
QCoro::Task<bool> DetailPlayPaths::playAll(ContentItem header, QueuePlayMode mode, bool locked,
    std::optional<QList<ContentItem>> list, PlayProgress onProgress, bool shuffle)
{
    if (!list)
        return play(std::move(header), mode, false, locked, std::move(onProgress), shuffle);
    if (list->isEmpty())
        return answerOf(false);
    std::optional<ContentItem> playlist;
    if (header.kind == ContentItemKind::playlist || isAppleLibraryAlbum(header))
        playlist = header;
    std::function<QCoro::Task<bool>()> action
        = [self = QPointer(this), items = std::move(*list), shuffle, playlist] {
              return self ? self->playListNow(items, shuffle, playlist) : answerOf(false);
          };
    return runPlayBusy(std::move(action), locked);
}

// PlayStep::Held says that the step is already open, so this may only run as an action of
// runPlayBusy or for a caller that passed `locked`.
QCoro::Task<bool> DetailPlayPaths::playListNow(
    QList<ContentItem> list, bool shuffle, std::optional<ContentItem> playlist)
{
    return sentOf(m_in.actions.playAll(
        m_in.provider, std::move(list), std::move(playlist), shuffle, PlayStep::Held));
}

// The request is built as a function for send() to run. If the page has gone by then,
// nothingSent() makes it fail, so that it does not look like a request that went out.
QCoro::Task<bool> DetailPlayPaths::playNatively(
    ContentItem item, QueuePlayMode mode, PlayProgress onProgress, bool shuffle)
{
    if (!m_page)
        co_return false;
    std::function<QCoro::Task<>()> request = [page = m_page, item = std::move(item), shuffle, mode,
                                                 onProgress = std::move(onProgress)]() {
        return page ? page->playItem(item, shuffle, mode, onProgress) : nothingSent();
    };
    QCoro::Task<PlayOutcome> playing = m_in.actions.send(std::move(request), u"detail.play"_s);
    const PlayOutcome outcome = co_await std::move(playing);
    co_return outcome.sent;
}

QCoro::Task<bool> DetailPlayPaths::enqueueThrough(
    ContentProvider provider, ContentItem item, QueuePlayMode mode, PlayProgress onProgress)
{
    return sentOf(
        m_in.actions.enqueue(std::move(provider), std::move(item), mode, std::move(onProgress)));
}

// Asks the sign-in guard if wanted, then picks the road by the item's source: the page's own
// source, the provider of that service, or the page's source as a last try.
QCoro::Task<bool> DetailPlayPaths::play(ContentItem item, QueuePlayMode mode, bool guard,
    bool locked, PlayProgress onProgress, bool shuffle)
{
    QPointer self(this);
    if (guard && m_in.signInGuard) {
        QCoro::Task<bool> guarding = m_in.signInGuard(item, m_in.provider.id());
        if (!co_await std::move(guarding))
            co_return false;
    }
    // The guard may have waited for the user, so both this object and the page are tested before
    // members are read.
    if (!self || !m_page)
        co_return false;
    const QString source = detailItemSource(item);
    if (detailIsNativeSource(m_in.provider.id(), source)) {
        std::function<QCoro::Task<bool>()> action = [self, item, mode, onProgress, shuffle] {
            return self ? self->playNatively(item, mode, onProgress, shuffle) : answerOf(false);
        };
        QCoro::Task<bool> playing = runPlayBusy(std::move(action), locked);
        co_return co_await std::move(playing);
    }
    if (std::optional<ContentProvider> own = contentProviderForSource(m_in.sources, source)) {
        std::function<QCoro::Task<bool>()> action = [self, provider = std::move(*own), item, mode,
                                                        onProgress] {
            return self ? self->enqueueThrough(provider, item, mode, onProgress) : answerOf(false);
        };
        QCoro::Task<bool> queueing = runPlayBusy(std::move(action), locked);
        co_return co_await std::move(queueing);
    }
    // A service the app has no source for: the page's own source tries, outside the
    // queue-play step as the page always did for such items.
    QCoro::Task<bool> trying = playNatively(std::move(item), mode, std::move(onProgress), shuffle);
    co_return co_await std::move(trying);
}

QCoro::Task<bool> DetailPlayPaths::playTappedTrack(ContentItem item, std::optional<int> index,
    std::optional<QList<ContentItem>> siblings, DetailSiblingsOrigin origin)
{
    QPointer self(this);
    if (m_in.signInGuard) {
        QCoro::Task<bool> guarding = m_in.signInGuard(item, m_in.provider.id());
        if (!co_await std::move(guarding))
            co_return false;
    }
    if (!self || !m_page)
        co_return false;
    if (detailIsNativeSource(m_in.provider.id(), detailItemSource(item))) {
        QCoro::Task<bool> native
            = playTappedNatively(std::move(item), index, std::move(siblings), origin);
        co_return co_await std::move(native);
    }
    // A row of another service is sent alone: its index and siblings are not used on this road.
    QCoro::Task<bool> foreign = play(std::move(item), tapQueueMode());
    co_return co_await std::move(foreign);
}

QCoro::Task<bool> DetailPlayPaths::playTappedNatively(ContentItem item, std::optional<int> index,
    std::optional<QList<ContentItem>> siblings, DetailSiblingsOrigin origin)
{
    const int playType = m_in.actions.playType();
    // Has to be worked out before the siblings are moved into `place` below, which leaves the
    // parameter without its rows.
    const bool fromHere = tapUsesFromHerePlay(siblings, index, playType);
    TappedItemPlace place{.siblings = std::move(siblings),
        .index = index,
        .playlist = recentPlaylist(),
        .siblingsForPlayFrom = [self = QPointer(this), origin](QList<ContentItem> list) {
            // Lets playTappedItem ask for the complete list when it needs one. If this object is
            // gone, the list it passed comes back unchanged.
            return self ? self->siblingsForPlayFrom(std::move(list), origin)
                        : answerOf(std::move(list));
        }};
    if (fromHere) {
        // The siblings are loaded before the queue-play step, which playTappedItem opens
        // itself.
        QCoro::Task<bool> request = sentOf(
            playTappedItem(m_in.actions, m_in.provider, std::move(item), std::move(place)));
        co_return co_await std::move(request);
    }
    // Commands and provider are copied into the action, so it can run without this object.
    std::function<QCoro::Task<bool>()> action
        = [commands = m_in.actions, provider = m_in.provider, item = std::move(item),
              place = std::move(place)] {
              return sentOf(playTappedItem(commands, provider, item, place));
          };
    QCoro::Task<bool> request = runPlayBusy(std::move(action), false);
    co_return co_await std::move(request);
}

// Takes a fresh snapshot, since the page may have loaded more rows after the tap. With 50 of 300
// rows loaded, a tapped page row gets the list completed; a disc group of 12 stays those 12.
QCoro::Task<QList<ContentItem>> DetailPlayPaths::siblingsForPlayFrom(
    QList<ContentItem> siblings, DetailSiblingsOrigin origin)
{
    if (!m_page)
        co_return siblings;
    const DetailPageView page = m_page->pageView();
    if (page.done || origin != DetailSiblingsOrigin::PageRows) {
        QCoro::Task<QList<ContentItem>> showing
            = showLoadedTrackProgress(progressHost(), std::move(siblings));
        co_return co_await std::move(showing);
    }
    std::function<QCoro::Task<QList<ContentItem>>(PlayProgress)> work
        = [self = QPointer(this)](PlayProgress progress) {
              return self ? self->loadRemainingTracks(std::move(progress))
                          : answerOf(QList<ContentItem>());
          };
    const TrackProgressOptions options{
        .total = int(detailTrackCount(page)), .initialLoaded = int(siblings.size())};
    QCoro::Task<QList<ContentItem>> loading
        = runWithGetTrackProgress<QList<ContentItem>>(std::move(work), progressHost(), options);
    co_return co_await std::move(loading);
}

// Answers only for the page's own header. The sources are compared by address, so an equal album
// opened from another repository object gives none.
QCoro::Task<std::optional<QList<ContentItem>>> DetailPlayPaths::headerTracksForQueue(
    ContentItem item, const ContentRepository *interceptor)
{
    if (!m_page || !isKindOf(item, {ContentItemKind::playlist, ContentItemKind::album})
        || m_page->source() != interceptor)
        co_return std::nullopt;
    const DetailPageView page = m_page->pageView();
    // A page without rows yet also gives none, even if it could still load some.
    if (page.header.id != item.id || page.items.isEmpty())
        co_return std::nullopt;
    QCoro::Task<QList<ContentItem>> loading
        = siblingsForPlayFrom(page.items, DetailSiblingsOrigin::PageRows);
    co_return co_await std::move(loading);
}

} // namespace orvia

#include "moc_detail_play_paths.cpp"
