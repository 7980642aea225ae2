/*
 * Runs the friend lists, searches and actions against the cloud and reduces each outcome to data,
 * nothing or a bool. Reads go through socialRead(), which logs errors and exceptions; actions go
 * through act(), which checks for a signed-in member and then uses socialWrite(), itself built on
 * socialRead(). The cloud base and token are asked for on each call, so a change of either applies
 * to the next request.
 */
#include "usecases/friend_use_cases.h"

#include "repositories/friend_repository.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

void logSocialFailure(const QString &what, const QString &reason)
{
    Logging::w(u"social: "_s + what + u" failed"_s, reason);
}

QCoro::Task<bool> socialWrite(QCoro::Task<ResultValue<bool>> request, QString what)
{
    const std::optional<bool> accepted = co_await socialRead(std::move(request), std::move(what));
    // A failed request (nothing) and a refusal by the cloud (false) both become false; only the
    // failure is logged.
    co_return accepted.value_or(false);
}

bool isPlainPathWord(const QString &word)
{
    if (word.isEmpty())
        return false;
    for (const QChar c : word) {
        // Compares ASCII ranges because QChar::isLetter() would also accept letters such as "é".
        // "receive" passes, while "a/b", "top10" and "../x" do not.
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
            return false;
    }
    return true;
}

FriendUseCases::FriendUseCases(Inputs inputs) : m_in(std::move(inputs))
{ }

QString FriendUseCases::token() const
{
    return m_in.accessToken ? m_in.accessToken().value_or(QString()) : QString();
}

QCoro::Task<std::optional<FriendsPageData>> FriendUseCases::fetchFriends(
    QString kind, int page, int size)
{
    // Checked before any request is built, since the kind becomes part of the path.
    if (!isPlainPathWord(kind)) {
        logSocialFailure(u"the friend list"_s, u"not a friend list: "_s + kind);
        co_return std::nullopt;
    }
    co_return co_await socialRead(
        m_in.friends.fetchFriends(m_in.cloudBase(), std::move(kind), page, size, token()),
        u"the friend list"_s);
}

QCoro::Task<std::optional<FriendsPageData>> FriendUseCases::fetchMemberFriends(
    qint64 memberId, int page)
{
    co_return co_await socialRead(
        m_in.friends.fetchMemberFriends(m_in.cloudBase(), memberId, page, token()),
        u"a member's friends"_s);
}

QCoro::Task<std::optional<FriendsPageData>> FriendUseCases::searchFriends(
    QString nickname, int page)
{
    co_return co_await socialRead(
        m_in.friends.searchFriends(m_in.cloudBase(), std::move(nickname), page, token()),
        u"the member search"_s);
}

QCoro::Task<FriendStatus> FriendUseCases::fetchFriendRelationship(qint64 memberId)
{
    // Two layers of optional: the outer one is empty when the request failed, the inner one when
    // the cloud gave no status. Both end as an empty text, which maps to no relationship.
    const std::optional<std::optional<QString>> status = co_await socialRead(
        m_in.friends.fetchFriendRelationship(m_in.cloudBase(), memberId, token()),
        u"the friend relationship"_s);
    co_return friendStatusFromText(status ? status->value_or(QString()) : QString());
}

QCoro::Task<bool> FriendUseCases::act(Action action, qint64 memberId)
{
    const std::optional<QString> bearer = signedInToken(m_in.accessToken);
    // Reads send an empty token in this case, but an action stops here before the cloud is
    // contacted.
    if (!bearer)
        co_return false;
    const QString base = m_in.cloudBase();
    switch (action) {
    case Action::Request:
        co_return co_await socialWrite(
            m_in.friends.sendRequest(base, memberId, *bearer), u"a friend request"_s);
    case Action::Approve:
        co_return co_await socialWrite(
            m_in.friends.approve(base, memberId, *bearer), u"approving a friend"_s);
    case Action::Deny:
        co_return co_await socialWrite(
            m_in.friends.deny(base, memberId, *bearer), u"denying a friend"_s);
    case Action::Cancel:
        co_return co_await socialWrite(
            m_in.friends.cancelRequest(base, memberId, *bearer), u"cancelling a request"_s);
    case Action::Delete:
        co_return co_await socialWrite(
            m_in.friends.deleteFriend(base, memberId, *bearer), u"removing a friend"_s);
    }
    // No enumerator gets this far, as each case returns; it gives the coroutine a result for any
    // other value.
    co_return false;
}

QCoro::Task<bool> FriendUseCases::sendRequest(qint64 memberId)
{
    return act(Action::Request, memberId);
}

QCoro::Task<bool> FriendUseCases::approve(qint64 memberId)
{
    return act(Action::Approve, memberId);
}

QCoro::Task<bool> FriendUseCases::deny(qint64 memberId)
{
    return act(Action::Deny, memberId);
}

QCoro::Task<bool> FriendUseCases::cancelRequest(qint64 memberId)
{
    return act(Action::Cancel, memberId);
}

QCoro::Task<bool> FriendUseCases::deleteFriend(qint64 memberId)
{
    return act(Action::Delete, memberId);
}

} // namespace orvia
