/*
 * Reads the tracks of one shared item and keeps them as state. Loading puts the first page into
 * the state, while a play-all collects further pages into a list of its own and hands that to the
 * caller through a completer, leaving the state's tracks as they were. Collecting sets `busy` but
 * does not clear it: whoever receives a list must call blocToPlayDone() afterwards, or later
 * play-alls are answered with nothing.
 */
#include "orvia_one/features/home/bloc/social_feed_track_bloc.h"

#include "core/logging.h"
#include "sources/content_repository.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

SocialFeedTrackState trackInitialState(const ContentItem &item, bool isTrack)
{
    if (isTrack)
        return {.tracks = {item}, .total = 1};
    return {.loading = true};
}

// One page of the shared item, nothing when the source failed.
QCoro::Task<std::optional<ContentPage>> sharedItemPage(
    ContentRepository &source, ContentItem item, int offset, int limit)
{
    // Exceptions from the source end here as a logged nullopt, so the handlers below only have to
    // test for a missing page.
    try {
        QCoro::Task<ContentPage> reading = source.detailItemsPage(std::move(item), limit, offset);
        co_return co_await std::move(reading);
    } catch (const std::exception &error) {
        Logging::w(u"social: a shared item's tracks failed"_s, Logging::describe(error));
    } catch (...) {
        Logging::w(u"social: a shared item's tracks failed"_s, QString());
    }
    co_return std::nullopt;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The base class is initialised before the members, so the starting state copies `item` before it
// is moved into `m_item`. Nothing is requested until a load event is added.
SocialFeedTrackBloc::SocialFeedTrackBloc(
    ContentRepository &source, ContentItem item, bool isTrack, QObject *parent)
    : Bloc(trackInitialState(item, isTrack), parent)
    , m_source(source)
    , m_item(std::move(item))
    , m_isTrack(isTrack)
{
    on(&SocialFeedTrackBloc::onLoad);
    on(&SocialFeedTrackBloc::onFetchAll);
    on(&SocialFeedTrackBloc::onPlayDone);
}

SocialFeedTrackBloc::~SocialFeedTrackBloc() = default;

QCoro::Task<std::optional<QList<ContentItem>>> SocialFeedTrackBloc::blocToFetchAllTracks()
{
    // The event carries a copy of this completer while the future is taken from the local one, so
    // both must stand for the same answer.
    SocialFeedTracksAnswer reply;
    add(SocialFeedTrackFetchAllEvent{.completer = reply});
    return reply.future();
}

void SocialFeedTrackBloc::blocToPlayDone()
{
    add(SocialFeedTrackPlayDoneEvent{});
}

QCoro::Task<> SocialFeedTrackBloc::onLoad(SocialFeedTrackLoadEvent, Emitter emitter)
{
    QCoro::Task<std::optional<ContentPage>> reading
        = sharedItemPage(m_source, m_item, 0, FirstPageSize);
    const std::optional<ContentPage> first = co_await std::move(reading);
    if (emitter.isDone())
        co_return;
    if (m_isTrack && (!first || first->items.isEmpty()))
        co_return;
    // The state is read after the wait, not before it, so a `busy` set by a play-all in the
    // meantime is kept.
    SocialFeedTrackState next = state();
    next.loading = false;
    if (first) {
        next.tracks = first->items;
        next.total = first->total;
    }
    emitter(std::move(next));
}

QCoro::Task<> SocialFeedTrackBloc::onFetchAll(SocialFeedTrackFetchAllEvent event, Emitter emitter)
{
    if (state().busy || state().tracks.isEmpty()) {
        // Each way out of this handler completes the answer, because the caller is waiting on its
        // future.
        safeComplete(event.completer, std::nullopt);
        co_return;
    }
    SocialFeedTrackState busy = state();
    busy.busy = true;
    emitter(busy);
    QList<ContentItem> collected = busy.tracks;
    const std::optional<int> total = busy.total;
    // The number of tracks held is also the next offset. With 10 held, a total of 120 and full
    // pages, the requests start at 10, 60 and 110. With a total of 500 the list grows 10, 60, 110,
    // 160, 210 and stops there, so it can pass CollectLimit by part of a page.
    while (true) {
        if (total && collected.size() >= *total)
            break;
        if (collected.size() >= CollectLimit)
            break;
        QCoro::Task<std::optional<ContentPage>> reading
            = sharedItemPage(m_source, m_item, int(collected.size()), CollectPageSize);
        const std::optional<ContentPage> more = co_await std::move(reading);
        if (emitter.isDone()) {
            safeComplete(event.completer, std::nullopt);
            co_return;
        }
        if (!more || more->items.isEmpty())
            break;
        collected.append(more->items);
        // Without a reported total there is no end to count towards, so one further page is the
        // most that is read.
        if (!total)
            break;
    }
    safeComplete(event.completer, std::optional<QList<ContentItem>>(std::move(collected)));
}

void SocialFeedTrackBloc::onPlayDone(SocialFeedTrackPlayDoneEvent, Emitter emitter)
{
    SocialFeedTrackState done = state();
    done.busy = false;
    emitter(std::move(done));
}

} // namespace orvia

#include "moc_social_feed_track_bloc.cpp"
