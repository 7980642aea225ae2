/*
 * Holds the state of the social feed and changes it through events: the blocTo functions add an
 * event carrying a reply, and the matching handler completes that reply on each of its exits.
 * Handlers wait on the cloud and can overlap, so after a wait they check emitter.isDone() and
 * build the next state from a fresh state(), not from one read before. m_generation tells a
 * further page whether its list is still the shown one. Likes and post changes announced on the
 * event controller come back in as ordinary events.
 */
#include "orvia_one/features/home/bloc/social_feed_bloc.h"

#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/home/bloc/social_feed_rules.h"
#include "usecases/social_feed_use_cases.h"

#include <QPointer>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Gives -1 for a post that is not in the list, which the like handlers treat as nothing to change.
qsizetype indexOfPost(const QList<SocialFeedPost> &posts, qint64 id)
{
    for (qsizetype at = 0; at < posts.size(); ++at) {
        if (posts.at(at).id == id)
            return at;
    }
    return -1;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

SocialFeedBloc::SocialFeedBloc(Inputs inputs, QObject *parent)
    : Bloc(SocialFeedState{}, parent), m_inputs(inputs)
{
    on(&SocialFeedBloc::onLoad);
    on(&SocialFeedBloc::onLoadMore);
    on(&SocialFeedBloc::onToggleLike);
    on(&SocialFeedBloc::onPatchLike);
    on(&SocialFeedBloc::onMarkRead);
    on(&SocialFeedBloc::onFetchNewCount);
    // The announcement becomes an event instead of changing the state directly, so it runs through
    // onPatchLike like any other change. The guards cover one that arrives when the holder is gone
    // or closed.
    m_likes = m_inputs.events.subscribe<FeedLikeChangedEvent>(
        this, [self = QPointer(this)](const FeedLikeChangedEvent &event) {
            if (self && !self->isClosed())
                self->add(SocialFeedPatchLikeEvent{.feedId = event.feedId,
                    .thumbup = event.liked,
                    .thumbupCount = event.likeCount});
        });
    m_posts = m_inputs.events.subscribe<FeedPostChangedEvent>(
        this, [self = QPointer(this)](const FeedPostChangedEvent &) {
            // reset stays false and the media types are the current ones, so onLoad does not clear
            // the list and the old posts stay visible until the new page is in.
            if (self && !self->isClosed())
                self->add(SocialFeedLoadEvent{.mediaTypes = self->state().mediaTypes});
        });
}

SocialFeedBloc::~SocialFeedBloc() = default;

void SocialFeedBloc::close()
{
    // The subscriptions end first, so no announcement adds an event to a holder that is closing.
    m_likes.cancel();
    m_posts.cancel();
    Bloc::close();
}

QCoro::Task<bool> SocialFeedBloc::blocToLoad(bool reset, QString mediaTypes)
{
    SocialFeedAnswer reply;
    add(SocialFeedLoadEvent{
        .mediaTypes = std::move(mediaTypes), .completer = reply, .reset = reset});
    return reply.future();
}

QCoro::Task<bool> SocialFeedBloc::blocToLoadMore()
{
    SocialFeedAnswer reply;
    add(SocialFeedLoadMoreEvent{.completer = reply});
    return reply.future();
}

QCoro::Task<bool> SocialFeedBloc::blocToToggleLike(qint64 postId)
{
    SocialFeedAnswer reply;
    add(SocialFeedToggleLikeEvent{.feedId = postId, .completer = reply});
    return reply.future();
}

QCoro::Task<> SocialFeedBloc::onLoad(SocialFeedLoadEvent event, Emitter emitter)
{
    // Only a reset or another choice of media types empties the list; any other load leaves the
    // state untouched until its answer arrives.
    if (event.reset || event.mediaTypes != state().mediaTypes) {
        ++m_generation;
        SocialFeedState cleared = state();
        cleared.status = SocialFeedStatus::loading;
        cleared.items.clear();
        cleared.hasReachedMax = false;
        // A further page of the list left behind is dropped: it must not hold the paging.
        cleared.loadingMore = false;
        cleared.mediaTypes = event.mediaTypes;
        emitter(std::move(cleared));
    }
    const int load = ++m_loadsAsked;
    const int generation = m_generation;
    const QString mediaTypes = event.mediaTypes;
    std::optional<SocialFeedPageData> page = co_await m_inputs.feed.fetchFeed(mediaTypes);
    if (emitter.isDone()) {
        safeComplete(event.completer, true);
        co_return;
    }
    // Overtaken: a newer first page is shown already, or the list was cleared for another one.
    if (load < m_loadShown || generation != m_generation) {
        safeComplete(event.completer, true);
        co_return;
    }
    if (!page) {
        // The items and the generation are kept: after a failed quiet reload the old posts are
        // still there under the error status, and a further page under way can still be appended.
        SocialFeedState failed = state();
        failed.status = SocialFeedStatus::error;
        emitter(std::move(failed));
        safeComplete(event.completer, false);
        co_return;
    }
    m_loadShown = load;
    // A further page asked for before this point holds the old number and will drop itself. It
    // does so without touching the state, which is why loadingMore is cleared here.
    ++m_generation;
    SocialFeedState loaded = state();
    loaded.status = SocialFeedStatus::loaded;
    loaded.items = std::move(page->feeds);
    loaded.hasReachedMax = page->last;
    loaded.loadingMore = false;
    emitter(std::move(loaded));
    safeComplete(event.completer, true);
    // The reply is complete by now, so the caller does not wait for the count.
    co_await readNewCount(mediaTypes, emitter);
}

QCoro::Task<> SocialFeedBloc::onLoadMore(SocialFeedLoadMoreEvent event, Emitter emitter)
{
    const SocialFeedState &now = state();
    // One further page at a time: the flag is set before the wait below, so a second request ends
    // here. An empty list has no last post to take the cursor from.
    if (now.loadingMore || now.hasReachedMax || now.items.isEmpty()) {
        safeComplete(event.completer, false);
        co_return;
    }
    // `now` refers to the live state, so what is needed after the first emit is copied out
    // beforehand.
    const int generation = m_generation;
    const QString mediaTypes = now.mediaTypes;
    const std::optional<qint64> cursor = now.items.last().id;
    SocialFeedState loading = now;
    loading.loadingMore = true;
    emitter(std::move(loading));
    std::optional<SocialFeedPageData> page = co_await m_inputs.feed.fetchFeed(mediaTypes, cursor);
    // loadingMore is left alone for a dropped page: the load that replaced the list has cleared
    // it, and a newer further page may have set it again.
    if (emitter.isDone() || generation != m_generation) {
        safeComplete(event.completer, false);
        co_return;
    }
    SocialFeedState next = state();
    next.loadingMore = false;
    // hasReachedMax is unchanged after a failure, so the same page can be asked for again.
    if (!page) {
        emitter(std::move(next));
        safeComplete(event.completer, false);
        co_return;
    }
    next.items.append(page->feeds);
    next.hasReachedMax = page->last;
    emitter(std::move(next));
    safeComplete(event.completer, true);
}

QCoro::Task<> SocialFeedBloc::onToggleLike(SocialFeedToggleLikeEvent event, Emitter emitter)
{
    const qsizetype at = indexOfPost(state().items, event.feedId);
    if (at < 0) {
        safeComplete(event.completer, false);
        co_return;
    }
    // A copy, because it has to survive the emit and the wait to be put back if the cloud refuses.
    const SocialFeedPost before = state().items.at(at);
    const SocialFeedPost shown = optimisticLike(before);
    SocialFeedState optimistic = state();
    optimistic.items[at] = shown;
    emitter(std::move(optimistic));
    const qint64 feedId = event.feedId;
    const bool like = shown.thumbup;
    const bool accepted = co_await m_inputs.feed.toggleThumbup(feedId, like);
    if (emitter.isDone()) {
        safeComplete(event.completer, accepted);
        co_return;
    }
    if (accepted) {
        // This also reaches our own subscription. When the post already shows these values,
        // onPatchLike finds no difference and emits nothing; if a reload brought back the old like
        // meanwhile, it is corrected there.
        m_inputs.events.publish(FeedLikeChangedEvent{
            .feedId = int(feedId), .liked = like, .likeCount = shown.thumbupCount});
    } else {
        SocialFeedState reverted = state();
        // Looked up again, since a reload may have moved or removed the post: one that was at
        // index 0 sits at 1 after a newer post arrives.
        const qsizetype now = indexOfPost(reverted.items, feedId);
        if (now >= 0)
            reverted.items[now] = before;
        emitter(std::move(reverted));
    }
    safeComplete(event.completer, accepted);
}

void SocialFeedBloc::onPatchLike(SocialFeedPatchLikeEvent event, Emitter emitter)
{
    const qsizetype at = indexOfPost(state().items, event.feedId);
    if (at < 0)
        return;
    const SocialFeedPost &post = state().items.at(at);
    // An announced count of -1 becomes 0 before the comparison, so a post already at 0 with the
    // same like is left alone.
    const int count = qMax(0, event.thumbupCount);
    if (post.thumbup == event.thumbup && post.thumbupCount == count)
        return;
    SocialFeedState patched = state();
    patched.items[at] = post.copyWith({.thumbup = event.thumbup, .thumbupCount = count});
    emitter(std::move(patched));
}

QCoro::Task<> SocialFeedBloc::onMarkRead(SocialFeedMarkReadEvent, Emitter emitter)
{
    // Without posts there is no newest one to mark, and the count is not read either.
    if (state().items.isEmpty())
        co_return;
    // Both values are taken before the wait, so the count is read for the media types whose post
    // was marked, even if the choice changes meanwhile.
    const qint64 newest = state().items.first().id;
    const QString mediaTypes = state().mediaTypes;
    // A mark the cloud refused changes nothing here: the count is read again all the same.
    co_await m_inputs.feed.markLast(newest);
    if (emitter.isDone())
        co_return;
    co_await readNewCount(mediaTypes, emitter);
}

QCoro::Task<> SocialFeedBloc::onFetchNewCount(SocialFeedFetchNewCountEvent event, Emitter emitter)
{
    return readNewCount(std::move(event.mediaTypes), std::move(emitter));
}

QCoro::Task<> SocialFeedBloc::readNewCount(QString mediaTypes, Emitter emitter)
{
    const int count = co_await m_inputs.feed.fetchNewCount(std::move(mediaTypes));
    if (emitter.isDone())
        co_return;
    // Taken after the wait, so that only the count changes and posts loaded meanwhile are kept.
    SocialFeedState next = state();
    next.unreadCount = count;
    emitter(std::move(next));
}

} // namespace orvia

#include "moc_social_feed_bloc.cpp"
