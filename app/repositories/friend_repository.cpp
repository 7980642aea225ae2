#include "repositories/friend_repository.h"

#include "repositories/repository_mixin.h"

namespace orvia {

QCoro::Task<ResultValue<FriendsPageData>> FriendRepository::fetchFriends(
    QString base, QString kind, int page, int size, QString token) const
{
    return RepositoryMixin::plainValue(
        service().fetchFriends(std::move(base), std::move(kind), page, size, std::move(token)));
}

QCoro::Task<ResultValue<FriendsPageData>> FriendRepository::fetchMemberFriends(
    QString base, qint64 memberId, int page, QString token) const
{
    return RepositoryMixin::plainValue(
        service().fetchMemberFriends(std::move(base), memberId, page, std::move(token)));
}

QCoro::Task<ResultValue<FriendsPageData>> FriendRepository::searchFriends(
    QString base, QString nickname, int page, QString token) const
{
    return RepositoryMixin::plainValue(
        service().searchFriends(std::move(base), std::move(nickname), page, std::move(token)));
}

QCoro::Task<ResultValue<std::optional<QString>>> FriendRepository::fetchFriendRelationship(
    QString base, qint64 targetId, QString token) const
{
    return RepositoryMixin::plainValue(
        service().fetchFriendRelationship(std::move(base), targetId, std::move(token)));
}

QCoro::Task<ResultValue<bool>> FriendRepository::sendRequest(
    QString base, qint64 memberId, QString token) const
{
    return RepositoryMixin::flagCommand(
        service().sendRequest(std::move(base), memberId, std::move(token)));
}

QCoro::Task<ResultValue<bool>> FriendRepository::approve(
    QString base, qint64 memberId, QString token) const
{
    return RepositoryMixin::flagCommand(
        service().approve(std::move(base), memberId, std::move(token)));
}

QCoro::Task<ResultValue<bool>> FriendRepository::deny(
    QString base, qint64 memberId, QString token) const
{
    return RepositoryMixin::flagCommand(
        service().deny(std::move(base), memberId, std::move(token)));
}

QCoro::Task<ResultValue<bool>> FriendRepository::cancelRequest(
    QString base, qint64 memberId, QString token) const
{
    return RepositoryMixin::flagCommand(
        service().cancelRequest(std::move(base), memberId, std::move(token)));
}

QCoro::Task<ResultValue<bool>> FriendRepository::deleteFriend(
    QString base, qint64 memberId, QString token) const
{
    return RepositoryMixin::flagCommand(
        service().deleteFriend(std::move(base), memberId, std::move(token)));
}

} // namespace orvia
