#pragma once

#include "core/error_value.h"
#include "core/json.h"
#include "core/lifetime.h"
#include "models/content_item.h"
#include "services/records/cloud_page_records.h"
#include "usecases/member_use_cases.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace orvia {

class Clock;
class SocialFeedRepository;

// Where a picture of a post being composed comes from.
enum class FeedImageSource {
    gallery, // bytes chosen on this computer
    url, // a picture on the web: a search hit, or one the post already had
};

// One picture of a post being composed: `url` for a web picture, `bytes` for one from the
// gallery.
struct FeedImageDraft
{
    QString url = {};
    QByteArray bytes = {};
    FeedImageSource source = FeedImageSource::url;

    friend bool operator==(const FeedImageDraft &, const FeedImageDraft &) = default;
};

// The result of posting or editing.
enum class FeedUploadOutcome {
    success,
    notAllowed, // the cloud refused the member
    failed,
};

// What a post shares, as the cloud names it: "TRACK", "ALBUM", "EXTERNAL_ALBUM", …, and the
// shared item's cloud id or its service key.
struct FeedTarget
{
    QString dataType = {};
    std::optional<QString> clientKey = {};
    std::optional<qint64> id = {};

    friend bool operator==(const FeedTarget &, const FeedTarget &) = default;
};

// The members' feed on the maker's cloud: pages, the new-post count, one post, likes,
// replies, and posts with pictures and a shared music item.
//
// Every call carries the signed-in member's token when there is one. Reads answer nothing (the
// count 0) when the request fails; writes answer true only when the cloud accepted them.
// Posting and editing need a signed-in member and answer an outcome. Nothing is thrown.
class SocialFeedUseCases
{
public:
    struct Inputs
    {
        // Must outlive the use case.
        const SocialFeedRepository &feed;
        Clock &clock;
        MemberAccessToken accessToken;
        // The cloud API base, read at each call.
        std::function<QString()> cloudBase;
    };

    explicit SocialFeedUseCases(Inputs inputs);

    SocialFeedUseCases(const SocialFeedUseCases &) = delete;
    SocialFeedUseCases &operator=(const SocialFeedUseCases &) = delete;

    // `mediaTypes` is passed on as it is ("MUSIC,YOUTUBE"); `cursorId` is the id of the last
    // post already shown, none for the first page (20 posts).
    [[nodiscard]] QCoro::Task<std::optional<SocialFeedPageData>> fetchFeed(
        QString mediaTypes, std::optional<qint64> cursorId = {});
    [[nodiscard]] QCoro::Task<std::optional<SocialFeedPageData>> fetchMemberFeed(
        QString mediaTypes, qint64 memberId, std::optional<qint64> cursorId = {});
    [[nodiscard]] QCoro::Task<int> fetchNewCount(QString mediaTypes);
    // The newest post has been seen.
    [[nodiscard]] QCoro::Task<bool> markLast(qint64 postId);
    [[nodiscard]] QCoro::Task<std::optional<SocialFeedPost>> fetchFeedDetail(qint64 postId);
    [[nodiscard]] QCoro::Task<bool> toggleThumbup(qint64 postId, bool like);
    [[nodiscard]] QCoro::Task<std::optional<SocialFeedReplyListData>> fetchReplies(qint64 postId);
    [[nodiscard]] QCoro::Task<bool> addReply(
        QString contents, qint64 postId, std::optional<qint64> parentReplyId = {});
    [[nodiscard]] QCoro::Task<bool> editReply(qint64 replyId, QString contents);
    [[nodiscard]] QCoro::Task<bool> deleteReply(qint64 replyId);
    [[nodiscard]] QCoro::Task<bool> deleteFeed(qint64 postId);

    // Uploads the pictures one after another, in order, then creates the post. A picture that
    // does not upload stops there (those before it stay on the cloud) and the post is not made.
    [[nodiscard]] QCoro::Task<FeedUploadOutcome> postToFeed(QString contents, ContentItem item,
        QString shareType, QString mediaType, QStringList tags, QString title,
        QList<FeedImageDraft> images = {});
    // The same for an existing post: its own media type and shared item are kept, and every
    // picture in `images` is uploaded again.
    [[nodiscard]] QCoro::Task<FeedUploadOutcome> updateFeedPost(QString contents,
        QList<FeedImageDraft> images, SocialFeedPost post, QString shareType, QStringList tags,
        QString title);

    // The shared item as the cloud names it for a post of `mediaType`.
    [[nodiscard]] static FeedTarget feedTargetOf(const ContentItem &item, const QString &mediaType);
    // The video id in a watch, embed, short-link or shorts address; empty when there is none.
    [[nodiscard]] static QString videoIdFromUrl(const QString &text);
    // Letters, digits, Hangul syllables, CJK ideographs and spaces of `name`, trimmed; the
    // milliseconds `nowMs` when nothing is left.
    [[nodiscard]] static QString uploadFileName(const QString &name, qint64 nowMs);
    // A small video thumbnail address asks for the larger "hqdefault" picture instead; any
    // other address is only trimmed.
    [[nodiscard]] static QString remoteImageUrl(const QString &url);
    // No error is success; the cloud's "403.9" or a 403 status is notAllowed; else failed.
    [[nodiscard]] static FeedUploadOutcome outcomeOf(const std::optional<ErrorValue> &error);
    // A picture id as the cloud gave it: an integer (a real cut, a numeric text read), else
    // the value's text; none for a missing value.
    [[nodiscard]] static std::optional<Json> imageIdOf(const Json *value);

private:
    QCoro::Task<std::optional<QList<Json>>> uploadAll(
        QList<FeedImageDraft> images, QString urlName, QString token);
    QCoro::Task<std::optional<Json>> uploadOne(
        FeedImageDraft image, QString urlName, QString token);
    [[nodiscard]] QString token() const;

    Inputs m_in;
    // Ends the calls still out when this object goes: they throw OwnerGone and touch
    // nothing of it.
    Lifetime m_lifetime;
};

} // namespace orvia
