/*
 * Loads a member's profile page from several independent reads and runs the friend action that
 * fits the current relation. Requests go through `orDefault`, which turns a failure into a
 * fallback value, so the handlers need no error handling of their own. A fetch replaces the whole
 * state once its reads are in, while a friend action patches only the relation, the friends and
 * the progress flag. Both handlers suspend, so after a wait they check that the bloc and the
 * emitter are still usable before touching the state.
 */
#include "orvia_one/features/home/bloc/user_profile_bloc.h"

#include "core/event_controller.h"
#include "core/logging.h"
#include "orvia_one/app_state/events/app_events.h"
#include "sources/content_repository.h"
#include "usecases/friend_use_cases.h"
#include "usecases/member_use_cases.h"
#include "usecases/social_feed_use_cases.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// What `request` answers, or `fallback` when it throws (logged under `what`): each read of the
// page fails on its own.
template<typename T>
QCoro::Task<T> orDefault(QCoro::Task<T> request, T fallback, QString what)
{
    try {
        co_return co_await std::move(request);
    } catch (const std::exception &error) {
        logSocialFailure(what, Logging::describe(error));
    } catch (...) {
        logSocialFailure(what, QString());
    }
    co_return fallback;
}

// Gives the own profile a task of the same type as the real relation read, so `onFetch` can await
// either one without a special case and without sending a request.
QCoro::Task<FriendStatus> noRelationship()
{
    co_return FriendStatus::noRelationship;
}

// Maps the relation to the one request it allows. A received request leaves the switch and is
// approved at the end, so every path returns a task.
QCoro::Task<bool> friendAction(FriendUseCases &friends, FriendStatus status, qint64 memberId)
{
    switch (status) {
    case FriendStatus::noRelationship:
        return friends.sendRequest(memberId);
    case FriendStatus::friend_:
        return friends.deleteFriend(memberId);
    case FriendStatus::friendRequested:
        return friends.cancelRequest(memberId);
    case FriendStatus::friendReceived:
        break;
    }
    return friends.approve(memberId);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

UserProfileState UserProfileState::copyWith(const Patch &patch) const
{
    UserProfileState next = *this;
    if (patch.status)
        next.status = *patch.status;
    // The outer optional says whether a member was given at all, so a given but empty inner one is
    // copied too.
    if (patch.member)
        next.member = *patch.member;
    if (patch.friendStatus)
        next.friendStatus = *patch.friendStatus;
    if (patch.friends)
        next.friends = *patch.friends;
    if (patch.friendsTotalCount)
        next.friendsTotalCount = *patch.friendsTotalCount;
    if (patch.actionInProgress)
        next.actionInProgress = *patch.actionInProgress;
    return next;
}

UserProfileBloc::UserProfileBloc(Inputs inputs, QObject *parent)
    : Bloc(UserProfileState{}, parent), m_in(std::move(inputs))
{
    on(&UserProfileBloc::onFetch);
    on(&UserProfileBloc::onFriendAction);
}

UserProfileBloc::~UserProfileBloc() = default;

void UserProfileBloc::blocToFetch(qint64 memberId)
{
    add(UserProfileFetchEvent{.memberId = memberId, .showLoading = false, .seed = std::nullopt});
}

QCoro::Task<bool> UserProfileBloc::blocToFriendAction()
{
    // The event carries a copy of the completer, and the handler answers it; the caller waits on
    // the future taken from this one.
    Completer<bool> reply;
    add(UserProfileFriendActionEvent{.completer = reply});
    return reply.future();
}

QCoro::Task<> UserProfileBloc::onFetch(UserProfileFetchEvent event, Emitter emitter)
{
    QPointer self(this);
    // Raised before the first wait. If fetch 1 is still waiting when fetch 2 starts, fetch 1 later
    // compares 1 with 2 and stops without emitting.
    const int generation = ++m_generation;
    const qint64 memberId = event.memberId;
    m_currentMemberId = memberId;
    if (event.showLoading) {
        // A seed wins over the member on screen, so a page opened from a list can show the tapped
        // member while the reads run.
        std::optional<Member> shown = event.seed ? event.seed : state().member;
        emitter(
            state().copyWith({.status = UserProfileStatus::loading, .member = std::move(shown)}));
    }
    const std::optional<QString> signedIn
        = m_in.signedInMemberId ? m_in.signedInMemberId() : std::nullopt;
    // Ids are compared as decimal text, so 42 matches "42". With nobody signed in this is false,
    // and the relation is read like for any other member.
    const bool own = signedIn && *signedIn == QString::number(memberId);

    const QString mediaTypes = m_in.home.currentMediaTypesFilter();
    const OrviaMemberPlaylistsOptions playlistOptions{
        .applyServiceFilter = true, .page = 0, .size = 12};
    // QCoro tasks start running when they are created, so all the reads are under way before the
    // first `co_await` below. Awaiting each one where it is created would run them one after
    // another.
    QCoro::Task<std::optional<Member>> profileRead = orDefault(
        m_in.members.fetchProfile(memberId), std::optional<Member>(), u"profile.member"_s);
    QCoro::Task<std::optional<FriendsPageData>> friendsRead
        = orDefault(m_in.friends.fetchMemberFriends(memberId, 0), std::optional<FriendsPageData>(),
            u"profile.friends"_s);
    QCoro::Task<ContentPage> playlistsRead
        = orDefault(m_in.home.fetchMemberPlaylists(memberId, !own, playlistOptions),
            ContentPage{.items = {}, .total = 0}, u"profile.playlists"_s);
    QCoro::Task<std::optional<SocialFeedPageData>> feedRead
        = orDefault(m_in.feed.fetchMemberFeed(mediaTypes, memberId, std::nullopt),
            std::optional<SocialFeedPageData>(), u"profile.feed"_s);
    QCoro::Task<FriendStatus> relationRead = own
        ? noRelationship()
        : orDefault(m_in.friends.fetchFriendRelationship(memberId), FriendStatus::noRelationship,
            u"profile.relationship"_s);

    const std::optional<Member> profile = co_await std::move(profileRead);
    const std::optional<FriendsPageData> friendsPage = co_await std::move(friendsRead);
    const ContentPage playlists = co_await std::move(playlistsRead);
    const std::optional<SocialFeedPageData> feedPage = co_await std::move(feedRead);
    const FriendStatus relation = co_await std::move(relationRead);
    // `self` is tested first, because `m_generation` can't be read once the bloc is destroyed.
    if (!self || emitter.isDone() || generation != m_generation)
        co_return;

    const std::optional<Member> member = profile ? profile
        : event.seed                             ? event.seed
                                                 : state().member;
    if (!member) {
        // Only the status changes here; the other fields keep what they held.
        emitter(state().copyWith({.status = UserProfileStatus::error}));
        co_return;
    }
    // Built from scratch, not with `copyWith`, so a failed read leaves its defaults and not the
    // previous values: without a friends page the list is empty and its count 0.
    UserProfileState next;
    next.status = UserProfileStatus::loaded;
    next.member = member;
    next.isOwnProfile = own;
    next.friendStatus = relation;
    if (friendsPage) {
        next.friends = friendsPage->members;
        next.friendsTotalCount = friendsPage->totalCount;
    }
    next.playlists = playlists.items;
    next.playlistTotalCount = playlists.total.value_or(0);
    if (feedPage) {
        next.feeds = feedPage->feeds;
        next.feedTotalCount = feedPage->totalCount;
    }
    next.actionInProgress = false;
    emitter(std::move(next));
}

QCoro::Task<> UserProfileBloc::onFriendAction(UserProfileFriendActionEvent event, Emitter emitter)
{
    if (!m_currentMemberId) {
        // The caller is answered even though nothing was sent, otherwise it would wait on the
        // future without end.
        if (event.completer)
            event.completer->safeComplete(false);
        co_return;
    }
    QPointer self(this);
    // The id and the relation are copied before the first wait, since a fetch may change both
    // while the request runs.
    const qint64 memberId = *m_currentMemberId;
    const FriendStatus status = state().friendStatus;
    emitter(state().copyWith({.actionInProgress = true}));
    QCoro::Task<bool> acting
        = orDefault(friendAction(m_in.friends, status, memberId), false, u"profile.friendAction"_s);
    const bool accepted = co_await std::move(acting);
    if (self && !emitter.isDone()) {
        if (accepted) {
            QCoro::Task<FriendStatus> relationRead
                = orDefault(m_in.friends.fetchFriendRelationship(memberId),
                    FriendStatus::noRelationship, u"profile.relationship"_s);
            const FriendStatus relation = co_await std::move(relationRead);
            std::optional<FriendsPageData> page;
            // Checked again after the relation read, so a closed page does not ask for the
            // friends.
            if (self && !emitter.isDone()) {
                QCoro::Task<std::optional<FriendsPageData>> friendsRead
                    = orDefault(m_in.friends.fetchMemberFriends(memberId, 0),
                        std::optional<FriendsPageData>(), u"profile.friends"_s);
                page = co_await std::move(friendsRead);
            }
            if (self && !emitter.isDone()) {
                // The state is read again after the waits, so the patch keeps what a fetch brought
                // meanwhile. A failed friends read keeps the shown list and count, unlike in
                // `onFetch`.
                const UserProfileState &current = state();
                emitter(current.copyWith({.friendStatus = relation,
                    .friends = page ? page->members : current.friends,
                    .friendsTotalCount = page ? page->totalCount : current.friendsTotalCount,
                    .actionInProgress = false}));
            }
            // The friend lists and the home's request section follow, also when the page
            // closed meanwhile.
            if (self)
                m_in.events.publish(FriendListChangedEvent{});
        } else {
            emitter(state().copyWith({.actionInProgress = false}));
        }
    }
    // Reached also when the bloc is gone, because the event lives in the coroutine's frame. The
    // answer comes after the follow-up reads but tells only whether the action itself was
    // accepted.
    if (event.completer)
        event.completer->safeComplete(accepted);
}

} // namespace orvia

#include "moc_user_profile_bloc.cpp"
