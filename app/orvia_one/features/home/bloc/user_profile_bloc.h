#pragma once

#include "core/bloc.h"
#include "core/completer.h"
#include "models/content_item.h"
#include "models/member.h"
#include "services/records/cloud_page_records.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace orvia {

class EventController;
class FriendUseCases;
class MemberUseCases;
class CloudMemberLists;
class SocialFeedUseCases;

enum class UserProfileStatus { loading, loaded, error };

struct UserProfileState
{
    UserProfileStatus status = UserProfileStatus::loading;
    std::optional<Member> member = {};
    bool isOwnProfile = false;
    FriendStatus friendStatus = FriendStatus::noRelationship;
    QList<Member> friends = {};
    int friendsTotalCount = 0;
    QList<ContentItem> playlists = {};
    int playlistTotalCount = 0;
    QList<SocialFeedPost> feeds = {};
    int feedTotalCount = 0;
    bool actionInProgress = false;

    // Sets what is given; the other five fields are always kept. To clear the member, build a
    // new state.
    struct Patch
    {
        std::optional<UserProfileStatus> status = {};
        std::optional<std::optional<Member>> member = {};
        std::optional<FriendStatus> friendStatus = {};
        std::optional<QList<Member>> friends = {};
        std::optional<int> friendsTotalCount = {};
        std::optional<bool> actionInProgress = {};
    };
    [[nodiscard]] UserProfileState copyWith(const Patch &patch) const;

    friend bool operator==(const UserProfileState &, const UserProfileState &) = default;
};

struct UserProfileFetchEvent
{
    qint64 memberId = -1;
    bool showLoading = false;
    std::optional<Member> seed = {};
};

struct UserProfileFriendActionEvent
{
    std::optional<Completer<bool>> completer = {};
};

// The profile page of one cloud member: the profile, the first page of the member's friends,
// cloud playlists and feed posts with their totals, whether it is the signed-in member, and the
// signed-in member's relation to it; and the one friend action that relation allows (request,
// cancel the sent request, accept a received one, remove the friend).
//
// A fetch sends its five reads together; each that fails stands for its default (no profile,
// no friends, no playlists, no posts, no relation), and the page fails only when no member is
// known at all (not fetched, no seed, none shown before). The own profile asks for no relation
// and lists its playlists without the owner line. Fetches may overlap: each is a new
// generation, and only the newest one's answer is shown, so a fetch started before a saved
// edit never brings the old profile back after the new one. A successful friend action reads
// the relation (the cloud's answer, never an assumed one) and the friends again, then publishes
// one FriendListChangedEvent.
class UserProfileBloc : public ORVIA_BLOC(UserProfileState)
{
    Q_OBJECT

public:
    struct Inputs
    {
        // The signed-in member's id as decimal text; nothing while nobody is signed in.
        std::function<std::optional<QString>()> signedInMemberId;
        // All must outlive the holder.
        FriendUseCases &friends;
        MemberUseCases &members;
        CloudMemberLists &home;
        SocialFeedUseCases &feed;
        EventController &events;
    };

    explicit UserProfileBloc(Inputs inputs, QObject *parent = nullptr);
    ~UserProfileBloc() override;

    // The quiet reload (no loading state, no seed).
    void blocToFetch(qint64 memberId);
    // True when the action the relation selects was accepted; false before any fetch.
    [[nodiscard]] QCoro::Task<bool> blocToFriendAction();

    [[nodiscard]] std::optional<qint64> currentMemberId() const { return m_currentMemberId; }

private:
    Q_DISABLE_COPY_MOVE(UserProfileBloc)

    QCoro::Task<> onFetch(UserProfileFetchEvent event, Emitter emitter);
    QCoro::Task<> onFriendAction(UserProfileFriendActionEvent event, Emitter emitter);

    Inputs m_in;
    std::optional<qint64> m_currentMemberId;
    // Raised by every fetch; an answer of an older one is dropped.
    int m_generation = 0;
};

} // namespace orvia
