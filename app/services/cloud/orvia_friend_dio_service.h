#pragma once

#include "services/cloud/cloud_dio_service.h"
#include "services/records/cloud_page_records.h"

#include <QByteArray>

#include <optional>

namespace orvia {

// The member's friends on the cloud. The bearer goes only with a non-empty token; flags are
// true for 2xx; nothing is caught.
class OrviaFriendDioService : public CloudDioService
{
public:
    using CloudDioService::CloudDioService;

    // `kind` "friendsList" (the friends), "receive", "request" or "recommend".
    QCoro::Task<FriendsPageData> fetchFriends(
        QString base, QString kind, int page, int size, QString token);
    QCoro::Task<FriendsPageData> fetchMemberFriends(
        QString base, qint64 memberId, int page, QString token);
    QCoro::Task<FriendsPageData> searchFriends(
        QString base, QString nickname, int page, QString token);
    // "FRIEND", "FRIEND_REQUESTED", "FRIEND_RECEIVED", or absent.
    QCoro::Task<std::optional<QString>> fetchFriendRelationship(
        QString base, qint64 targetId, QString token);
    QCoro::Task<bool> sendRequest(QString base, qint64 memberId, QString token);
    QCoro::Task<bool> approve(QString base, qint64 memberId, QString token);
    QCoro::Task<bool> deny(QString base, qint64 memberId, QString token);
    QCoro::Task<bool> cancelRequest(QString base, qint64 memberId, QString token);
    QCoro::Task<bool> deleteFriend(QString base, qint64 memberId, QString token);

private:
    QCoro::Task<FriendsPageData> friendsPage(RequestOptions options);
    QCoro::Task<bool> memberAction(QString base, qint64 memberId, QString path, QString token);
};

} // namespace orvia
