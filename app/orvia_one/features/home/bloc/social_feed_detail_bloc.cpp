/*
 * Turns the page's calls into events and runs a coroutine for each event against the cloud. The
 * reply calls add an event with a completer and hand back its future; the handler wraps the
 * request so that an error becomes a plain refusal, changes the state through the emitter and
 * completes the answer last. Adding and editing share submit(), deleting has its own shorter path,
 * and an accepted change of either kind goes through reload(). After a wait the handlers ask
 * emitter.isDone() and copy state() afresh, because the holder may have closed or another handler
 * may have changed the state.
 */
#include "orvia_one/features/home/bloc/social_feed_detail_bloc.h"

#include "core/event_controller.h"
#include "core/logging.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/home/bloc/social_feed_rules.h"
#include "usecases/friend_use_cases.h"
#include "usecases/social_feed_use_cases.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// A cloud write's answer, false when it failed with an error instead.
QCoro::Task<bool> acceptedOrFalse(QCoro::Task<bool> request, QString what)
{
    // An error of the request is thrown again at the co_await, so the try has to enclose it. The
    // handlers log it under `what` and fall through to the false below, which lets the callers
    // treat an error and a refusal alike.
    try {
        co_return co_await std::move(request);
    } catch (const std::exception &error) {
        logSocialFailure(what, Logging::describe(error));
    } catch (...) {
        logSocialFailure(what, QString());
    }
    co_return false;
}

// A cloud read's answer, nothing when it failed with an error instead.
template<typename T>
QCoro::Task<std::optional<T>> readOrNothing(QCoro::Task<std::optional<T>> request, QString what)
{
    // An empty answer without an error passes through unlogged; reload() treats it the same as a
    // failed read.
    try {
        co_return co_await std::move(request);
    } catch (const std::exception &error) {
        logSocialFailure(what, Logging::describe(error));
    } catch (...) {
        logSocialFailure(what, QString());
    }
    co_return std::nullopt;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

SocialFeedDetailBloc::SocialFeedDetailBloc(Inputs inputs, SocialFeedPost post, QObject *parent)
    : Bloc(SocialFeedDetailState{.post = std::move(post)}, parent), m_inputs(inputs)
{
    // The event type in each handler's signature decides which events reach it, so a new event
    // needs its own line here.
    on(&SocialFeedDetailBloc::onLoad);
    on(&SocialFeedDetailBloc::onToggleLike);
    on(&SocialFeedDetailBloc::onAddReply);
    on(&SocialFeedDetailBloc::onEditReply);
    on(&SocialFeedDetailBloc::onDeleteReply);
}

SocialFeedDetailBloc::~SocialFeedDetailBloc() = default;

QCoro::Task<bool> SocialFeedDetailBloc::blocToAddReply(
    QString contents, std::optional<qint64> parentReplyId)
{
    // The completer goes into the event and its future to the caller; the handler settles it
    // through safeComplete().
    SocialFeedDetailAnswer reply;
    add(SocialFeedDetailAddReplyEvent{
        .contents = std::move(contents), .parentReplyId = parentReplyId, .completer = reply});
    return reply.future();
}

QCoro::Task<bool> SocialFeedDetailBloc::blocToEditReply(qint64 replyId, QString contents)
{
    SocialFeedDetailAnswer reply;
    add(SocialFeedDetailEditReplyEvent{
        .replyId = replyId, .contents = std::move(contents), .completer = reply});
    return reply.future();
}

QCoro::Task<bool> SocialFeedDetailBloc::blocToDeleteReply(qint64 replyId)
{
    SocialFeedDetailAnswer reply;
    add(SocialFeedDetailDeleteReplyEvent{.replyId = replyId, .completer = reply});
    return reply.future();
}

void SocialFeedDetailBloc::blocToToggleLike()
{
    add(SocialFeedDetailToggleLikeEvent{});
}

QCoro::Task<> SocialFeedDetailBloc::reload(Emitter emitter, bool afterChange)
{
    // Takes this read's number before any wait. With two overlapping reads numbered 1 and 2,
    // m_reads is 2 when read 1 comes back, so read 1 drops its post and thread.
    const int read = ++m_reads;
    const qint64 postId = state().post.id;
    // A QCoro task starts when it is called, so both requests are under way before the first
    // co_await below and the reads overlap instead of following each other.
    QCoro::Task<std::optional<SocialFeedPost>> detail
        = readOrNothing(m_inputs.feed.fetchFeedDetail(postId), u"a feed post"_s);
    QCoro::Task<std::optional<SocialFeedReplyListData>> replies
        = readOrNothing(m_inputs.feed.fetchReplies(postId), u"the replies"_s);
    std::optional<SocialFeedPost> post = co_await std::move(detail);
    std::optional<SocialFeedReplyListData> thread = co_await std::move(replies);
    if (emitter.isDone())
        co_return;
    // Copied after the waits, not before them, so that flags and replies changed meanwhile are not
    // overwritten with old values.
    SocialFeedDetailState next = state();
    if (afterChange)
        next.isSubmitting = false;
    else
        next.isLoading = false;
    // Overtaken by a newer read: only the flag it held goes back.
    const bool newest = read == m_reads;
    // An overtaken read never counts as failed: the newer one reports for itself. One missing half
    // is enough, and the half that did come is still shown.
    const bool failed = newest && (!post || !thread);
    if (newest) {
        if (post)
            next.post = std::move(*post);
        if (thread)
            next.replies = std::move(thread->feedReplies);
    }
    emitter(std::move(next));
    if (failed)
        Q_EMIT readFailed();
}

QCoro::Task<> SocialFeedDetailBloc::onLoad(SocialFeedDetailLoadEvent, Emitter emitter)
{
    SocialFeedDetailState loading = state();
    loading.isLoading = true;
    emitter(std::move(loading));
    co_await reload(emitter, false);
}

// The request is already running when it gets here. An accepted one leaves isSubmitting up until
// reload() lowers it, so the flag also covers the second read; a refused one lowers it at once.
QCoro::Task<> SocialFeedDetailBloc::submit(
    QCoro::Task<bool> request, std::optional<SocialFeedDetailAnswer> completer, Emitter emitter)
{
    SocialFeedDetailState submitting = state();
    submitting.isSubmitting = true;
    emitter(std::move(submitting));
    const bool accepted = co_await std::move(request);
    if (!emitter.isDone()) {
        if (accepted) {
            co_await reload(emitter, true);
            // Asked again because the holder may have closed during the reload. The change is
            // announced even when that read gave nothing, since the cloud did accept it.
            if (!emitter.isDone())
                m_inputs.events.publish(FeedPostChangedEvent{});
        } else {
            SocialFeedDetailState refused = state();
            refused.isSubmitting = false;
            emitter(std::move(refused));
        }
    }
    // Outside the isDone() check, so the caller's future is settled for a closed holder too. It
    // tells whether the change was accepted, whatever became of the reload after it.
    safeComplete(completer, accepted);
}

QCoro::Task<> SocialFeedDetailBloc::onAddReply(SocialFeedDetailAddReplyEvent event, Emitter emitter)
{
    const qint64 postId = state().post.id;
    QCoro::Task<bool> request = acceptedOrFalse(
        m_inputs.feed.addReply(std::move(event.contents), postId, event.parentReplyId),
        u"a reply"_s);
    co_await submit(std::move(request), std::move(event.completer), emitter);
}

QCoro::Task<> SocialFeedDetailBloc::onEditReply(
    SocialFeedDetailEditReplyEvent event, Emitter emitter)
{
    QCoro::Task<bool> request = acceptedOrFalse(
        m_inputs.feed.editReply(event.replyId, std::move(event.contents)), u"editing a reply"_s);
    co_await submit(std::move(request), std::move(event.completer), emitter);
}

// Does not raise isSubmitting, so a refused delete has no flag to lower and emits nothing; only
// the answer tells of it.
QCoro::Task<> SocialFeedDetailBloc::onDeleteReply(
    SocialFeedDetailDeleteReplyEvent event, Emitter emitter)
{
    QCoro::Task<bool> request
        = acceptedOrFalse(m_inputs.feed.deleteReply(event.replyId), u"deleting a reply"_s);
    const bool accepted = co_await std::move(request);
    if (accepted && !emitter.isDone()) {
        co_await reload(emitter, true);
        if (!emitter.isDone())
            m_inputs.events.publish(FeedPostChangedEvent{});
    }
    safeComplete(event.completer, accepted);
}

QCoro::Task<> SocialFeedDetailBloc::onToggleLike(SocialFeedDetailToggleLikeEvent, Emitter emitter)
{
    // The copy taken before the change is what a refusal restores. The new look is emitted before
    // the request is made, so the page shows the like without waiting for the cloud.
    const SocialFeedPost before = state().post;
    const SocialFeedPost shown = optimisticLike(before);
    SocialFeedDetailState optimistic = state();
    optimistic.post = shown;
    emitter(std::move(optimistic));
    const qint64 postId = before.id;
    // The cloud is sent the like state now shown, and the announcement below carries the same
    // state and count.
    const bool like = shown.thumbup;
    QCoro::Task<bool> request
        = acceptedOrFalse(m_inputs.feed.toggleThumbup(postId, like), u"a like"_s);
    const bool accepted = co_await std::move(request);
    if (emitter.isDone())
        co_return;
    if (accepted) {
        m_inputs.events.publish(FeedLikeChangedEvent{
            .feedId = int(postId), .liked = like, .likeCount = shown.thumbupCount});
        co_return;
    }
    // Only the post is put back; replies and flags come from the current state.
    SocialFeedDetailState reverted = state();
    reverted.post = before;
    emitter(std::move(reverted));
}

} // namespace orvia

#include "moc_social_feed_detail_bloc.cpp"
