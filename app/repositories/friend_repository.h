#pragma once

#include "core/result_value.h"
#include "repositories/service_repository.h"
#include "services/cloud/orvia_friend_dio_service.h"
#include "services/records/cloud_page_records.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace orvia {

// The member's friends in the maker's cloud: the friend lists, another member's friends, the
// search by nickname, the relationship with one member and the friend actions.
//
// `base` is the cloud API base; `token` the signed-in member's access token, sent as a bearer
// only when it is not empty. Reads give the service's value; actions give true when the cloud
// answered 2xx. Any failure of the request gives its error value (reads without data, actions
// with false), a refused 401 included; UnauthorisedException passes through unchanged.
class FriendRepository : private ServiceRepository<OrviaFriendDioService>
{
public:
    // `service` must outlive the repository.
    explicit FriendRepository(OrviaFriendDioService &service)
        : ServiceRepository(service, "FriendRepository")
    { }

    // `kind` is the friend tab: "friendsList" (the friends themselves), "receive" (requests
    // received), "request" (requests sent) or "recommend".
    [[nodiscard]] QCoro::Task<ResultValue<FriendsPageData>> fetchFriends(
        QString base, QString kind, int page, int size, QString token) const;
    // Pages of 20; a 401 does not sign the member out.
    [[nodiscard]] QCoro::Task<ResultValue<FriendsPageData>> fetchMemberFriends(
        QString base, qint64 memberId, int page, QString token) const;
    // Pages of 20.
    [[nodiscard]] QCoro::Task<ResultValue<FriendsPageData>> searchFriends(
        QString base, QString nickname, int page, QString token) const;
    // The cloud's "friendStatus" as text; data absent, without an error, when the answer is not
    // an object or names none.
    [[nodiscard]] QCoro::Task<ResultValue<std::optional<QString>>> fetchFriendRelationship(
        QString base, qint64 targetId, QString token) const;
    [[nodiscard]] QCoro::Task<ResultValue<bool>> sendRequest(
        QString base, qint64 memberId, QString token) const;
    [[nodiscard]] QCoro::Task<ResultValue<bool>> approve(
        QString base, qint64 memberId, QString token) const;
    [[nodiscard]] QCoro::Task<ResultValue<bool>> deny(
        QString base, qint64 memberId, QString token) const;
    [[nodiscard]] QCoro::Task<ResultValue<bool>> cancelRequest(
        QString base, qint64 memberId, QString token) const;
    [[nodiscard]] QCoro::Task<ResultValue<bool>> deleteFriend(
        QString base, qint64 memberId, QString token) const;
};

} // namespace orvia
