#pragma once

#include "core/json.h"
#include "models/member.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvia {

// The cloud's social feed, friends, user-pick and member-device replies as the app reads them.
// Every reader takes any JSON value and never fails: a value that is not an object gives the
// default record. Records with an equality compare all fields, in order.

// The author of a post.
struct SocialFeedMember
{
    qint64 id = 0;
    QString name = {};
    QString image = {}; // "image", else "profileImage": the first that is not blank, trimmed

    [[nodiscard]] static SocialFeedMember fromJson(const Json &value);

    friend bool operator==(const SocialFeedMember &, const SocialFeedMember &) = default;
};

// A picture of a post; the list's order is the order of display.
struct SocialFeedImage
{
    QString url = {};

    [[nodiscard]] static SocialFeedImage fromJson(const Json &value);

    friend bool operator==(const SocialFeedImage &, const SocialFeedImage &) = default;
};

// A comment, with its answers nested below it.
struct SocialFeedReply
{
    qint64 replyId = 0;
    qint64 memberId = 0;
    QString memberName = {};
    QString memberProfileImage = {};
    QString contents = {};
    QString createdAt = {}; // as the cloud writes it
    std::optional<qint64> parentReplyId = {};
    bool deleted = false; // only the JSON boolean true
    // Read to MaxReplyDepth levels below the top comment; deeper answers are left out, so a
    // hostile nesting cannot exhaust the stack.
    QList<SocialFeedReply> childFeedReplies = {};

    static constexpr int MaxReplyDepth = 32;

    [[nodiscard]] static SocialFeedReply fromJson(const Json &value);

    // Written out: a defaulted one would need the list's comparison of this very type.
    friend bool operator==(const SocialFeedReply &a, const SocialFeedReply &b);
};

struct SocialFeedPost
{
    qint64 id = 0;
    SocialFeedMember member = {};
    QString title = {};
    QString contents = {};
    QList<SocialFeedImage> images = {};
    QString mediaType = {};
    QString registDatetime = {}; // as the cloud writes it
    bool thumbup = false; // only the JSON boolean true
    int thumbupCount = 0;
    int replyCount = 0;
    // Each entry's "tag", or the entry's own text; empty tags are dropped.
    QStringList tags = {};
    // The shared item (of kind `dataType`); null when the post shares nothing.
    std::optional<qint64> targetId = {};
    std::optional<QString> targetClientKey = {};
    bool isOrvia = false; // the post is about the maker's own content
    QString dataType = {};
    QList<SocialFeedReply> replies = {};
    // Upper case; "PUBLIC" and an absent value are "ALL".
    QString shareType = QStringLiteral("ALL");

    [[nodiscard]] static SocialFeedPost fromJson(const Json &value);

    struct Patch
    {
        std::optional<bool> thumbup = {};
        std::optional<int> thumbupCount = {};
    };

    // After a like or unlike; every other field is kept.
    [[nodiscard]] SocialFeedPost copyWith(const Patch &p) const;

    friend bool operator==(const SocialFeedPost &, const SocialFeedPost &) = default;
};

// One page of the feed. The reader also takes the reply as JSON text; an unreadable reply is
// an empty last page.
struct SocialFeedPageData
{
    QList<SocialFeedPost> feeds = {};
    bool last = true; // only the JSON boolean true
    int totalCount = 0; // an integer or its digits; a real number gives 0

    [[nodiscard]] static SocialFeedPageData fromJson(const Json &value);

    friend bool operator==(const SocialFeedPageData &, const SocialFeedPageData &) = default;
};

// The comments of a post; also read from the reply as JSON text.
struct SocialFeedReplyListData
{
    QList<SocialFeedReply> feedReplies = {};

    [[nodiscard]] static SocialFeedReplyListData fromJson(const Json &value);

    friend bool operator==(const SocialFeedReplyListData &, const SocialFeedReplyListData &)
        = default;
};

// One page of members: friend lists, a member's friends, a nickname search. Also read from the
// reply as JSON text.
struct FriendsPageData
{
    QList<Member> members = {};
    // True for the JSON boolean true, the number 1 and the texts "true" and "1" (trimmed, any
    // case); false for anything else, also when absent.
    bool last = true;
    int totalCount = 0;

    [[nodiscard]] static FriendsPageData fromJson(const Json &value);

    friend bool operator==(const FriendsPageData &, const FriendsPageData &) = default;
};

// One page of user picks. Only a decoded value is read: JSON text gives the default.
struct UserPickPageData
{
    QList<UserPickGroup> userPicks = {}; // groups without a member are left out
    bool last = true; // only the JSON boolean true
    int page = 0;

    [[nodiscard]] static UserPickPageData fromJson(const Json &value);
};

// The streamers registered to the member; also read from the reply as JSON text.
struct MemberDeviceListData
{
    QList<MemberDeviceItem> memberDevices = {};

    [[nodiscard]] static MemberDeviceListData fromJson(const Json &value);
};

// The remote-control apps registered to the member; also read from the reply as JSON text.
struct MemberRcListData
{
    QList<MemberRcItem> rcDevices = {};

    [[nodiscard]] static MemberRcListData fromJson(const Json &value);
};

} // namespace orvia
