/*
 * Loads one member's posts page by page into m_posts and mirrors them into the card model that QML
 * draws. The first frame, a filter change and a post-change event all go through reload(), which
 * empties the list and hands over to loadMoreOf(); scrolling enters loadMoreOf() through
 * loadMore(). Coroutines can resume after the list was replaced or the controller destroyed, so
 * they compare m_generation and m_loadedMediaTypes, or look a post up by id again, before touching
 * the list. Likes are drawn first and sent afterwards, and other screens learn of them through the
 * event controller.
 */
#include "orvia_one/features/home/bloc/member_feed_list.h"

#include "core/busy_controller.h"
#include "core/detach.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/home/bloc/social_feed_rules.h"
#include "orvia_one/shared/genre_filter/genre_filter_bloc.h"
#include "orvia_one/shared/shell/services_bloc.h"
#include "usecases/friend_use_cases.h"
#include "usecases/social_feed_use_cases.h"

#include <QQmlEngine>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QCoro::Task<std::optional<SocialFeedPageData>> guardedPage(
    QCoro::Task<std::optional<SocialFeedPageData>> request)
{
    // A thrown std::exception is logged and becomes an empty optional, so loadMoreOf() handles a
    // failed request and an absent answer in one branch.
    try {
        co_return co_await std::move(request);
    } catch (const std::exception &error) {
        logSocialFailure(u"the member feed"_s, Logging::describe(error));
    }
    co_return std::nullopt;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

MemberFeedListController::MemberFeedListController(Inputs inputs, QObject *parent)
    : QObject(parent)
    , m_in(std::move(inputs))
    , m_model(std::make_unique<SocialFeedListModel>(m_in.cards.clock))
{
    if (GenreFilterBloc *filter = m_in.filter.get()) {
        // The unique_ptr in m_in owns the filter; this keeps the QML engine from taking ownership
        // and deleting it as well.
        QQmlEngine::setObjectOwnership(filter, QQmlEngine::CppOwnership);
        // Both baselines are taken before connecting and before the load request, so
        // followFilter() compares the first new state with the one found here.
        m_lastSelection = filter->state().selectedIds;
        m_hadChoices = !filter->state().genres.isEmpty();
        connect(filter, &BlocBase::stateChanged, this, &MemberFeedListController::followFilter);
        filter->add(GenreFilterLoadRequested{});
        if (m_in.servicesHub) {
            // The filter is the context object, so the connection ends with it and the captured
            // raw pointer is not used afterwards.
            connect(m_in.servicesHub, &BlocBase::stateChanged, filter,
                [filter] { filter->add(GenreFilterReloadRequested{}); });
        }
    }
    if (EventController *events = m_in.services.events) {
        // Forced, because the media types are usually unchanged here and reload() would otherwise
        // return without fetching.
        m_postChanges = events->subscribe<FeedPostChangedEvent>(this,
            [this](const FeedPostChangedEvent &) { detach(reload(true), u"memberFeed.reload"_s); });
        m_likeChanges = events->subscribe<FeedLikeChangedEvent>(
            this, [this](const FeedLikeChangedEvent &event) { patchLike(event); });
    }
}

MemberFeedListController::~MemberFeedListController()
{
    if (m_in.filter)
        m_in.filter->close();
}

bool MemberFeedListController::showList() const
{
    // A running request counts as a list even without posts. Together with showEmpty() this leaves
    // exactly one of initialLoading, showList and showEmpty true at a time.
    return !m_initialLoading && (!m_posts.isEmpty() || m_loadingMore);
}

bool MemberFeedListController::showEmpty() const
{
    return !m_initialLoading && !showList();
}

QString MemberFeedListController::currentMediaTypes() const
{
    return m_in.filter ? orviaHomeMediaTypesOf(m_in.filter->state().selectedIds) : QString();
}

NavigationContext MemberFeedListController::context() const
{
    return m_in.services.context ? m_in.services.context() : NavigationContext{};
}

void MemberFeedListController::show()
{
    // The model is filled before the signal, so handlers that read it see rows matching the new
    // flags.
    m_model->setPosts(m_posts);
    Q_EMIT stateChanged();
}

void MemberFeedListController::started()
{
    if (m_started)
        return;
    m_started = true;
    detach(reload(), u"memberFeed.first"_s);
}

void MemberFeedListController::followFilter()
{
    const GenreFilterState &state = m_in.filter->state();
    // Both values are stored on every state, even when no reload follows, so the next comparison
    // is with the latest one. hadChoices describes the state before this one: a selection that
    // arrives together with the first choices starts no reload.
    const bool hadChoices = std::exchange(m_hadChoices, !state.genres.isEmpty());
    const QStringList previous = std::exchange(m_lastSelection, state.selectedIds);
    if (hadChoices && previous != state.selectedIds && m_started)
        detach(reload(), u"memberFeed.filter"_s);
}

QCoro::Task<> MemberFeedListController::reload(bool force)
{
    const QString mediaTypes = currentMediaTypes();
    // The optional is empty until the first load, so an empty string (no restriction on types)
    // still differs from it and is fetched.
    if (!force && m_loadedMediaTypes == mediaTypes)
        co_return;
    m_loadedMediaTypes = mediaTypes;
    // Requests already under way keep the old number and drop their answer when they resume.
    ++m_generation;
    m_posts.clear();
    m_hasMore = true;
    // The replaced request may still be running; if the flag stayed set, loadMoreOf() below would
    // return at once and the new list would stay empty.
    m_loadingMore = false;
    m_initialLoading = true;
    show();
    QCoro::Task<> loading = loadMoreOf(mediaTypes);
    co_await std::move(loading);
}

QCoro::Task<> MemberFeedListController::loadMore()
{
    return loadMoreOf(currentMediaTypes());
}

QCoro::Task<> MemberFeedListController::loadMoreOf(QString mediaTypes)
{
    if (m_loadingMore || !m_hasMore)
        co_return;
    QPointer self(this);
    // True only when a first page has already settled; reload() sets m_initialLoading, so its own
    // page skips the busy overlay.
    const bool followUp = !m_initialLoading;
    const int generation = m_generation;
    // The last post's id is the cursor: after posts 90, 85 and 71 the next request carries 71. An
    // empty list sends no cursor and starts from the top.
    const std::optional<qint64> cursor
        = m_posts.isEmpty() ? std::nullopt : std::optional<qint64>(m_posts.last().id);
    // Set before the first suspension, so scroll events arriving during the wait stop at the check
    // above.
    m_loadingMore = true;
    Q_EMIT stateChanged();
    std::optional<SocialFeedPageData> answer;
    if (followUp && m_in.busy) {
        QCoro::Task<std::optional<SocialFeedPageData>> running
            = m_in.busy->run([this, mediaTypes, cursor] { return fetchPage(mediaTypes, cursor); });
        answer = co_await std::move(running);
    } else {
        QCoro::Task<std::optional<SocialFeedPageData>> running = fetchPage(mediaTypes, cursor);
        answer = co_await std::move(running);
    }
    // Has to come before the generation check, since m_generation is itself a member of the
    // controller.
    if (!self)
        co_return;
    // A newer list owns the flags now: this answer was asked for the list it replaced.
    if (generation != m_generation)
        co_return;
    m_loadingMore = false;
    // loadMore() asks with the filter's current types, which may already differ from those the
    // list was loaded for. Such a page is left out, but the request no longer counts as running.
    if (m_loadedMediaTypes == mediaTypes) {
        m_initialLoading = false;
        if (answer && !answer->feeds.isEmpty()) {
            m_posts.append(answer->feeds);
            m_hasMore = !answer->last;
        } else {
            // A failed request and an empty page both end here, and m_hasMore stays false until
            // reload() sets it again.
            m_hasMore = false;
        }
    }
    show();
}

QCoro::Task<std::optional<SocialFeedPageData>> MemberFeedListController::fetchPage(
    QString mediaTypes, std::optional<qint64> cursor)
{
    return guardedPage(m_in.feed.fetchMemberFeed(std::move(mediaTypes), m_in.memberId, cursor));
}

void MemberFeedListController::scrolled(qreal offset, qreal maxExtent)
{
    // With a maxExtent of 1000, offsets above 800 ask for a page. With a maxExtent of 150 the
    // limit is -50, so even offset 0 does.
    if (offset > maxExtent - LoadMoreDistance)
        detach(loadMore(), u"memberFeed.more"_s);
}

int MemberFeedListController::indexOf(qint64 postId) const
{
    for (int i = 0; i < m_posts.size(); ++i) {
        if (m_posts.at(i).id == postId)
            return i;
    }
    return -1;
}

void MemberFeedListController::toggleLike(qint64 postId)
{
    detach(toggleLikeTask(postId), u"memberFeed.like"_s);
}

QCoro::Task<> MemberFeedListController::toggleLikeTask(qint64 postId)
{
    const int index = indexOf(postId);
    if (index < 0)
        co_return;
    QPointer self(this);
    // A copy, not a reference: the list can be rebuilt during the wait, and this is what a refused
    // like puts back.
    const SocialFeedPost before = m_posts.at(index);
    const SocialFeedPost liked = optimisticLike(before);
    m_posts[index] = liked;
    show();
    // Sends the state now shown, not the one before the tap.
    QCoro::Task<bool> sending = m_in.feed.toggleThumbup(postId, liked.thumbup);
    bool accepted = false;
    try {
        accepted = co_await std::move(sending);
    } catch (const std::exception &error) {
        logSocialFailure(u"a like"_s, Logging::describe(error));
    }
    if (!self)
        co_return;
    if (accepted) {
        if (m_in.services.events)
            m_in.services.events->publish(FeedLikeChangedEvent{
                .feedId = int(postId), .liked = liked.thumbup, .likeCount = liked.thumbupCount});
        co_return;
    }
    // The position is looked up again because a reload may have moved or removed the post
    // meanwhile; if it is gone, there is nothing to put back.
    const int now = indexOf(postId);
    if (now >= 0) {
        m_posts[now] = before;
        show();
    }
}

void MemberFeedListController::patchLike(const FeedLikeChangedEvent &event)
{
    const int index = indexOf(event.feedId);
    if (index < 0)
        return;
    const SocialFeedPost &post = m_posts.at(index);
    // An event that matches the post changes nothing. This also absorbs the controller's own
    // announcement after an accepted like, whose values are already in the list.
    if (post.thumbup == event.liked && post.thumbupCount == event.likeCount)
        return;
    m_posts[index] = post.copyWith({.thumbup = event.liked, .thumbupCount = event.likeCount});
    show();
}

void MemberFeedListController::openPost(qint64 postId)
{
    const int index = indexOf(postId);
    // The task takes the post by value, so opening it does not depend on the list staying as it
    // is.
    if (index >= 0)
        detach(openPostTask(m_posts.at(index)), u"memberFeed.open"_s);
}

QCoro::Task<> MemberFeedListController::openPostTask(SocialFeedPost post)
{
    return openSocialFeedPost(m_in.cards.ensureServiceLoggedIn, context(), std::move(post));
}

void MemberFeedListController::openAuthor(qint64 postId)
{
    const int index = indexOf(postId);
    // The -1 stands where openReplyAuthor() passes the index of a reply.
    if (index >= 0)
        openSocialFeedMember(m_in.services.profiles, m_posts.at(index), -1);
}

void MemberFeedListController::openReplyAuthor(qint64 postId, int replyIndex)
{
    const int index = indexOf(postId);
    if (index >= 0)
        openSocialFeedMember(m_in.services.profiles, m_posts.at(index), replyIndex);
}

void MemberFeedListController::openTag(const QString &tag)
{
    if (m_in.cards.openTag)
        m_in.cards.openTag(context(), tag);
}

} // namespace orvia

#include "moc_member_feed_list.cpp"
