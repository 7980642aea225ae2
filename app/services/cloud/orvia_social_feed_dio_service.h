#pragma once

#include "services/cloud/cloud_dio_service.h"
#include "services/records/cloud_page_records.h"

#include <QByteArray>

#include <optional>

namespace orvia {

// The social feed: posts, likes, replies and post images. Feed pages hold 20 posts.
class OrviaSocialFeedDioService : public CloudDioService
{
public:
    using CloudDioService::CloudDioService;

    // `mediaTypes`: words joined by commas; see mediaTypesQuery.
    QCoro::Task<SocialFeedPageData> fetchFeed(
        QString base, std::optional<qint64> cursor, QString mediaTypes, QString token);
    QCoro::Task<SocialFeedPageData> fetchMemberFeed(QString base, std::optional<qint64> cursor,
        QString mediaTypes, qint64 memberId, QString token);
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
    QCoro::Task<Json> uploadImageFile(
        QString base, QByteArray image, QString fileName, QString token);
    QCoro::Task<Json> uploadImageFromUrl(
        QString base, QString fileName, QString imageUrl, QString token);

    // "feedId=<cursor>&" when given, then "mediaTypes=" + mediaTypesQuery(mediaTypes) +
    // "&size=20".
    [[nodiscard]] static QString feedQuery(std::optional<qint64> cursor, const QString &mediaTypes);
    // Each comma-separated word encoded as a query component, the commas between them kept:
    // "MUSIC,YOUTUBE" stays as it is, "MUSIC&size=500" cannot add a parameter of its own.
    [[nodiscard]] static QString mediaTypesQuery(const QString &mediaTypes);
    // "count", else "data"; numbers rounded, texts parsed, else 0.
    [[nodiscard]] static int readNewCount(const Json &body);

private:
    QCoro::Task<SocialFeedPageData> feedPage(RequestOptions options);
};

} // namespace orvia
