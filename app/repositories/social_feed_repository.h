#pragma once

#include "core/json.h"
#include "core/result_value.h"
#include "repositories/service_repository.h"
#include "services/cloud/orvia_social_feed_dio_service.h"
#include "services/records/cloud_page_records.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <optional>

namespace orvia {

// The social feed of the maker's cloud: the language-filtered feed with each post's top reply,
// one member's feed, the count of new posts and the mark of the newest one seen, one post and
// its replies, writing, editing and deleting posts and replies, likes and post images.
//
// `base` is the cloud API base; `token` the signed-in member's access token, sent as a bearer
// only when it is not empty. `mediaTypes` is a comma-separated list of words ("MUSIC,YOUTUBE");
// each word goes into the query encoded, the commas between them as they are. A `cursor` is the
// id of the last post already shown; without one the first page (20 posts) is asked for.
//
// Reads give the service's value; actions give true when the cloud answered 2xx. Any failure of
// the request gives its error value (reads without data, actions with false), a refused 401
// included; UnauthorisedException passes through unchanged.
class SocialFeedRepository : private ServiceRepository<OrviaSocialFeedDioService>
{
public:
    // `service` must outlive the repository.
    explicit SocialFeedRepository(OrviaSocialFeedDioService &service)
        : ServiceRepository(service, "SocialFeedRepository")
    { }

    [[nodiscard]] QCoro::Task<ResultValue<SocialFeedPageData>> fetchFeed(
        QString base, std::optional<qint64> cursor, QString mediaTypes, QString token) const;
    // A 401 does not sign the member out.
    [[nodiscard]] QCoro::Task<ResultValue<SocialFeedPageData>> fetchMemberFeed(QString base,
        std::optional<qint64> cursor, QString mediaTypes, qint64 memberId, QString token) const;
    // The answer's "count", else its "data" (or a bare value): numbers rounded, digits parsed,
    // anything else 0.
    [[nodiscard]] QCoro::Task<ResultValue<int>> fetchNewCount(
        QString base, QString mediaTypes, QString token) const;
    [[nodiscard]] QCoro::Task<ResultValue<bool>> markLast(
        QString base, qint64 feedId, QString token) const;
    // A 401 does not sign the member out.
    [[nodiscard]] QCoro::Task<ResultValue<SocialFeedPost>> fetchFeedDetail(
        QString base, qint64 feedId, QString token) const;
    // `post` is sent as the body; the answer as a JSON object (empty when it is not one).
    [[nodiscard]] QCoro::Task<ResultValue<Json>> createFeed(
        QString base, Json post, QString token) const;
    [[nodiscard]] QCoro::Task<ResultValue<Json>> updateFeed(
        QString base, Json post, qint64 feedId, QString token) const;
    [[nodiscard]] QCoro::Task<ResultValue<bool>> deleteFeed(
        QString base, qint64 feedId, QString token) const;
    // `thumbup` is the new liked state.
    [[nodiscard]] QCoro::Task<ResultValue<bool>> toggleThumbup(
        QString base, qint64 feedId, bool thumbup, QString token) const;
    // A 401 does not sign the member out.
    [[nodiscard]] QCoro::Task<ResultValue<SocialFeedReplyListData>> fetchReplies(
        QString base, qint64 feedId, QString token) const;
    // "parentReplyId" is sent only when given.
    [[nodiscard]] QCoro::Task<ResultValue<bool>> addReply(QString base, QString contents,
        qint64 feedId, std::optional<qint64> parentReplyId, QString token) const;
    [[nodiscard]] QCoro::Task<ResultValue<bool>> editReply(
        QString base, QString contents, qint64 replyId, QString token) const;
    [[nodiscard]] QCoro::Task<ResultValue<bool>> deleteReply(
        QString base, qint64 replyId, QString token) const;
    // The two values travel in the query, without a body.
    [[nodiscard]] QCoro::Task<ResultValue<Json>> uploadImageFromUrl(
        QString base, QString fileName, QString fileUrl, QString token) const;
    // A multipart form with one part "file" holding `bytes` under `fileName`.
    [[nodiscard]] QCoro::Task<ResultValue<Json>> uploadImageFile(
        QString base, QByteArray bytes, QString fileName, QString token) const;
};

} // namespace orvia
