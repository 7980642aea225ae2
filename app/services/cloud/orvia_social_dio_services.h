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
    // `kind` "friendsList" (the friends), "receive", "request" or "recommend".
    QCoro::Task<FriendsPageData> fetchFriends(QString base, QString kind, int page, int size,
                                              QString token);
    QCoro::Task<FriendsPageData> fetchMemberFriends(QString base, qint64 memberId, int page,
                                                    QString token);
    QCoro::Task<FriendsPageData> searchFriends(QString base, QString nickname, int page,
                                               QString token);
    // "FRIEND", "FRIEND_REQUESTED", "FRIEND_RECEIVED", or absent.
    QCoro::Task<std::optional<QString>> fetchFriendRelationship(QString base, qint64 targetId,
                                                                QString token);
    QCoro::Task<bool> sendRequest(QString base, qint64 memberId, QString token);
    QCoro::Task<bool> approve(QString base, qint64 memberId, QString token);
    QCoro::Task<bool> deny(QString base, qint64 memberId, QString token);
    QCoro::Task<bool> cancelRequest(QString base, qint64 memberId, QString token);
    QCoro::Task<bool> deleteFriend(QString base, qint64 memberId, QString token);

private:
    [[nodiscard]] static RequestOptions authOptions(QString method, QString url, QString token,
                                                    bool authErrorBypass = false);
    QCoro::Task<FriendsPageData> friendsPage(RequestOptions options);
    QCoro::Task<bool> memberAction(QString base, qint64 memberId, QString path, QString token);
};

ORVIA_DIO_SERVICE(OrviaFriendDioService, 3)

// The social feed: posts, likes, replies and post images. Feed pages hold 20 posts.
class OrviaSocialFeedDioService : public CloudDioService
{
public:
    // `mediaTypes`: words joined by commas, written into the URL as they are.
    QCoro::Task<SocialFeedPageData> fetchFeed(QString base, std::optional<qint64> cursor,
                                              QString mediaTypes, QString token);
    QCoro::Task<SocialFeedPageData> fetchMemberFeed(QString base, std::optional<qint64> cursor,
                                                    QString mediaTypes, qint64 memberId,
                                                    QString token);
    QCoro::Task<SocialFeedPost> fetchFeedDetail(QString base, qint64 postId, QString token);
    QCoro::Task<int> fetchNewCount(QString base, QString mediaTypes, QString token);
    QCoro::Task<bool> markLast(QString base, qint64 postId, QString token);
    QCoro::Task<Json> createFeed(QString base, Json post, QString token);
    QCoro::Task<Json> updateFeed(QString base, Json post, qint64 postId, QString token);
    QCoro::Task<bool> deleteFeed(QString base, qint64 postId, QString token);
    QCoro::Task<bool> toggleThumbup(QString base, qint64 postId, bool thumbup, QString token);
    QCoro::Task<SocialFeedReplyListData> fetchReplies(QString base, qint64 postId, QString token);
    QCoro::Task<bool> addReply(QString base, QString contents, qint64 postId,
                               std::optional<qint64> parentReplyId, QString token);
    QCoro::Task<bool> editReply(QString base, QString contents, qint64 replyId, QString token);
    QCoro::Task<bool> deleteReply(QString base, qint64 replyId, QString token);
    QCoro::Task<Json> uploadImageFile(QString base, QByteArray image, QString fileName,
                                      QString token);
    QCoro::Task<Json> uploadImageFromUrl(QString base, QString fileName, QString imageUrl,
                                         QString token);

    // "feedId=<cursor>&" when given, then "mediaTypes=<mediaTypes>&size=20"; nothing encoded.
    [[nodiscard]] static QString feedQuery(std::optional<qint64> cursor, const QString &mediaTypes);
    // "count", else "data"; numbers rounded, texts parsed, else 0.
    [[nodiscard]] static int readNewCount(const Json &body);

private:
    [[nodiscard]] static RequestOptions authOptions(QString method, QString url, QString token,
                                                    bool authErrorBypass = false,
                                                    std::optional<QString> contentType = {});
    QCoro::Task<SocialFeedPageData> feedPage(RequestOptions options);
};

ORVIA_DIO_SERVICE(OrviaSocialFeedDioService, 31)

// The maker's events and their coupons, on the service's own cloud base.
class OrviaEventDioService : public CloudDioService
{
public:
    QCoro::Task<Json> events(QString token);
    // A failed answer whose body is a map is returned as that map, so the caller can read the
    // cloud's "code" ("404.17" already registered, "404.18" used up).
    QCoro::Task<Json> registerCoupon(QString deviceKey, QString eventKey, QString token);

private:
    [[nodiscard]] static RequestOptions authOptions(QString url, QString token);
};

ORVIA_DIO_SERVICE(OrviaEventDioService, 5)

} // namespace orvia
