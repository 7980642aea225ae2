/*
 * Wraps every social feed request in the ResultValue form its caller needs.
 * RepositoryMixin::plainValue() keeps the service's value for reads and for the writes whose
 * answer matters, and RepositoryMixin::flagCommand() reduces the other actions to a bool. Strings,
 * JSON and image bytes are taken by value and moved on, so the caller's own variables need not
 * outlive the call. No state is kept between calls: cursor, member and token come in anew each
 * time.
 */
#include "repositories/social_feed_repository.h"

#include "repositories/repository_mixin.h"

namespace orvia {

// An absent `cursor` is handed on as absent rather than replaced by a number, since the service
// chooses the first page by its absence. To page on, the caller passes the id of the last post it
// shows, for example 120 after a page that ends with post 120.
QCoro::Task<ResultValue<SocialFeedPageData>> SocialFeedRepository::fetchFeed(
    QString base, std::optional<qint64> cursor, QString mediaTypes, QString token) const
{
    return RepositoryMixin::plainValue(
        service().fetchFeed(std::move(base), cursor, std::move(mediaTypes), std::move(token)));
}

QCoro::Task<ResultValue<SocialFeedPageData>> SocialFeedRepository::fetchMemberFeed(QString base,
    std::optional<qint64> cursor, QString mediaTypes, qint64 memberId, QString token) const
{
    return RepositoryMixin::plainValue(service().fetchMemberFeed(
        std::move(base), cursor, std::move(mediaTypes), memberId, std::move(token)));
}

QCoro::Task<ResultValue<int>> SocialFeedRepository::fetchNewCount(
    QString base, QString mediaTypes, QString token) const
{
    return RepositoryMixin::plainValue(
        service().fetchNewCount(std::move(base), std::move(mediaTypes), std::move(token)));
}

// The mark does not change a count the caller already holds; fetchNewCount() has to be asked again
// for that.
QCoro::Task<ResultValue<bool>> SocialFeedRepository::markLast(
    QString base, qint64 feedId, QString token) const
{
    return RepositoryMixin::flagCommand(
        service().markLast(std::move(base), feedId, std::move(token)));
}

QCoro::Task<ResultValue<SocialFeedPost>> SocialFeedRepository::fetchFeedDetail(
    QString base, qint64 feedId, QString token) const
{
    return RepositoryMixin::plainValue(
        service().fetchFeedDetail(std::move(base), feedId, std::move(token)));
}

// Uses plainValue() although it writes, so the caller gets the cloud's answer to the new post and
// not just a bool; updateFeed() does the same.
QCoro::Task<ResultValue<Json>> SocialFeedRepository::createFeed(
    QString base, Json post, QString token) const
{
    return RepositoryMixin::plainValue(
        service().createFeed(std::move(base), std::move(post), std::move(token)));
}

QCoro::Task<ResultValue<Json>> SocialFeedRepository::updateFeed(
    QString base, Json post, qint64 feedId, QString token) const
{
    return RepositoryMixin::plainValue(
        service().updateFeed(std::move(base), std::move(post), feedId, std::move(token)));
}

QCoro::Task<ResultValue<bool>> SocialFeedRepository::deleteFeed(
    QString base, qint64 feedId, QString token) const
{
    return RepositoryMixin::flagCommand(
        service().deleteFeed(std::move(base), feedId, std::move(token)));
}

QCoro::Task<ResultValue<bool>> SocialFeedRepository::toggleThumbup(
    QString base, qint64 feedId, bool thumbup, QString token) const
{
    return RepositoryMixin::flagCommand(
        service().toggleThumbup(std::move(base), feedId, thumbup, std::move(token)));
}

QCoro::Task<ResultValue<SocialFeedReplyListData>> SocialFeedRepository::fetchReplies(
    QString base, qint64 feedId, QString token) const
{
    return RepositoryMixin::plainValue(
        service().fetchReplies(std::move(base), feedId, std::move(token)));
}

// Without a `parentReplyId` the reply belongs to the post itself; with one it answers that reply,
// and `feedId` is still needed.
QCoro::Task<ResultValue<bool>> SocialFeedRepository::addReply(QString base, QString contents,
    qint64 feedId, std::optional<qint64> parentReplyId, QString token) const
{
    return RepositoryMixin::flagCommand(service().addReply(
        std::move(base), std::move(contents), feedId, parentReplyId, std::move(token)));
}

QCoro::Task<ResultValue<bool>> SocialFeedRepository::editReply(
    QString base, QString contents, qint64 replyId, QString token) const
{
    return RepositoryMixin::flagCommand(
        service().editReply(std::move(base), std::move(contents), replyId, std::move(token)));
}

QCoro::Task<ResultValue<bool>> SocialFeedRepository::deleteReply(
    QString base, qint64 replyId, QString token) const
{
    return RepositoryMixin::flagCommand(
        service().deleteReply(std::move(base), replyId, std::move(token)));
}

QCoro::Task<ResultValue<Json>> SocialFeedRepository::uploadImageFromUrl(
    QString base, QString fileName, QString fileUrl, QString token) const
{
    return RepositoryMixin::plainValue(service().uploadImageFromUrl(
        std::move(base), std::move(fileName), std::move(fileUrl), std::move(token)));
}

// Takes the image as bytes already in memory, so reading the file, and any failure in doing so, is
// the caller's part.
QCoro::Task<ResultValue<Json>> SocialFeedRepository::uploadImageFile(
    QString base, QByteArray bytes, QString fileName, QString token) const
{
    return RepositoryMixin::plainValue(service().uploadImageFile(
        std::move(base), std::move(bytes), std::move(fileName), std::move(token)));
}

} // namespace orvia
