/*
 * Pages through one member list and hands the accumulated rows to a MemberListModel. The
 * constructor, reload and loadMore all go through the coroutine load, and m_loading keeps that to
 * one request at a time. A call that gets past its guard emits stateChanged when it starts, and
 * again when it ends if the controller still lives.
 */
#include "orvia_one/features/home/bloc/friend_all_list.h"

#include "core/detach.h"
#include "orvia_one/features/home/bloc/member_list_model.h"
#include "orvia_one/shared/social/user_profile_opener.h"
#include "usecases/friend_use_cases.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

FriendAllListController::FriendAllListController(Inputs inputs, QObject *parent)
    : QObject(parent), m_in(std::move(inputs)), m_members(std::make_unique<MemberListModel>())
{
    // A QCoro task runs at once up to its first suspension, so m_loading is already set when the
    // constructor returns.
    detach(load(QPointer(this), true), u"friends.allList"_s);
}

FriendAllListController::~FriendAllListController() = default;

bool FriendAllListController::showEmpty() const
{
    return !m_loading && m_list.isEmpty();
}

QmlCall FriendAllListController::reload()
{
    return load(QPointer(this), true);
}

void FriendAllListController::loadMore()
{
    detach(load(QPointer(this), false), u"friends.allList"_s);
}

QCoro::Task<> FriendAllListController::load(QPointer<FriendAllListController> self, bool reset)
{
    if (!self || self->m_loading || (!reset && !self->m_hasMore))
        co_return;
    self->m_loading = true;
    if (reset) {
        self->m_nextPage = 0;
        self->m_hasMore = true;
    }
    Q_EMIT self->stateChanged();
    const int page = reset ? 0 : self->m_nextPage;
    std::optional<FriendsPageData> answer;
    try {
        QCoro::Task<std::optional<FriendsPageData>> request = self->m_in.memberId
            ? self->m_in.friends.fetchMemberFriends(*self->m_in.memberId, page)
            : self->m_in.friends.fetchFriends(u"receive"_s, page);
        answer = co_await std::move(request);
    } catch (const std::exception &error) {
        logSocialFailure(u"the member list"_s, QString::fromUtf8(error.what()));
    }
    // The controller may be destroyed during the await; the QPointer is then null and no member
    // may be touched.
    if (!self)
        co_return;
    self->m_loading = false;
    self->m_firstLoad = false;
    if (!answer) {
        if (reset)
            self->m_list.clear();
        // Stops loadMore until a reset sets the flag again.
        self->m_hasMore = false;
    } else {
        if (reset)
            self->m_list.clear();
        self->m_list.append(answer->members);
        self->m_nextPage = page + 1;
        // An empty page ends the paging even if it is not marked last. After page 0 with rows and
        // last false, m_nextPage is 1 and loadMore may ask for it.
        self->m_hasMore = !answer->last && !answer->members.isEmpty();
    }
    self->m_members->setMembers(self->m_list, std::nullopt);
    Q_EMIT self->stateChanged();
}

void FriendAllListController::openProfile(qint64 memberId)
{
    if (m_in.services.profiles)
        m_in.services.profiles->pushUserProfile(memberId);
}

} // namespace orvia

#include "moc_friend_all_list.cpp"
