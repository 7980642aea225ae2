/*
 * Loads the first page of received friend requests into a list model and tells whether the home
 * page shows them. The start of the page, a change of sign-in and a changed friend list all lead
 * to reload(), whose generation number lets only the newest load fill the list. The section shows
 * once a load has finished with at least one member.
 */
#include "orvia_one/features/home/bloc/orvia_home_friend_requests.h"

#include "core/bloc.h"
#include "core/detach.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/home/bloc/member_list_model.h"
#include "usecases/friend_use_cases.h"

#include <QPointer>
#include <QQmlEngine>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

OrviaHomeFriendRequests::OrviaHomeFriendRequests(Inputs inputs, QObject *parent)
    : QObject(parent), m_in(std::move(inputs)), m_members(new MemberListModel(this))
{
    QQmlEngine::setObjectOwnership(m_members, QQmlEngine::CppOwnership);
    connect(
        m_members, &MemberListModel::countChanged, this, &OrviaHomeFriendRequests::shownChanged);
    m_signedIn = m_in.signedIn && m_in.signedIn();
    if (m_in.authChanges)
        connect(m_in.authChanges, &BlocBase::stateChanged, this,
            &OrviaHomeFriendRequests::followSignIn);
    if (m_in.events) {
        m_friendChanges = m_in.events->subscribe<FriendListChangedEvent>(
            this, [this](const FriendListChangedEvent &) { reload(); });
    }
}

OrviaHomeFriendRequests::~OrviaHomeFriendRequests() = default;

bool OrviaHomeFriendRequests::shown() const
{
    return m_loaded && m_members->count() > 0;
}

void OrviaHomeFriendRequests::followSignIn()
{
    const bool signedIn = m_in.signedIn && m_in.signedIn();
    // Other state changes of the same source arrive here too; only a real change of sign-in
    // reloads.
    if (signedIn == m_signedIn)
        return;
    m_signedIn = signedIn;
    reload();
}

void OrviaHomeFriendRequests::reload()
{
    detach(load(++m_generation), u"home.friendRequests"_s);
}

QCoro::Task<> OrviaHomeFriendRequests::load(int generation)
{
    QPointer self(this);
    QList<Member> members;
    // When signed out nothing is asked, and the empty list goes on to the model, clearing requests
    // shown before.
    if (m_in.friends && m_in.signedIn && m_in.signedIn()) {
        try {
            QCoro::Task<std::optional<FriendsPageData>> asking
                = m_in.friends->fetchFriends(u"receive"_s, 0, PageSize);
            const std::optional<FriendsPageData> page = co_await std::move(asking);
            if (page)
                members = page->members.mid(0, PageSize);
        } catch (const std::exception &) {
            // A failed load hides the section.
            members.clear();
        }
    }
    // Two quick reloads carry 1 and 2; the answer to 1 finds the generation at 2 and is dropped.
    if (!self || self->m_generation != generation)
        co_return;
    const bool wasShown = self->shown();
    // Set before the list changes, so a listener called by countChanged already reads the right
    // shown().
    self->m_loaded = true;
    self->m_members->setMembers(members, std::nullopt);
    if (self->shown() != wasShown)
        Q_EMIT self->shownChanged();
}

void OrviaHomeFriendRequests::blocToOpenAll()
{
    if (m_in.openAll)
        m_in.openAll();
}

void OrviaHomeFriendRequests::blocToOpenProfile(qint64 memberId)
{
    if (m_in.openProfile)
        m_in.openProfile(memberId);
}

} // namespace orvia

#include "moc_orvia_home_friend_requests.cpp"
