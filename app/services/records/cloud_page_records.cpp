/*
 * Reads the cloud's feed, friends, user-pick and device replies into records, falling back to
 * defaults where a value is missing or unreadable. Page readers, apart from the one for user
 * picks, first pass the reply through decodedTextReply(), then hand each list element to the
 * reader of its record. Small helpers settle how numbers, lists, tags and flags are read. Comments
 * nest, so their reader calls itself and carries its depth along.
 */
#include "services/records/cloud_page_records.h"

#include "core/capped_text.h"
#include "core/lenient_json.h"
#include "services/records/json_text_reply.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// A result of 0 can mean a real zero or a value that could not be read; use optionalCloudInteger()
// where absence matters.
qint64 cloudInteger(const Json &object, std::string_view key)
{
    return roundedInteger(member(object, key)).value_or(0);
}

int cloudCount(const Json &object, std::string_view key)
{
    return narrowToInt(roundedInteger(member(object, key))).value_or(0);
}

// Null only for an absent or null key. A value that is present but unreadable gives 0, as in
// cloudInteger().
std::optional<qint64> optionalCloudInteger(const Json &object, std::string_view key)
{
    if (!presentMember(object, key))
        return std::nullopt;
    return cloudInteger(object, key);
}

// Appends one record per element and skips none, so positions match the cloud's list: [null,
// {"url": "a"}] read as images gives two entries, the first with an empty address. A value that is
// not an array gives an empty list.
template<class Record, class Read>
QList<Record> cloudList(const Json &object, std::string_view key, Read read)
{
    QList<Record> list;
    if (const Json *value = member(object, key); value && value->is_array()) {
        list.reserve(qsizetype(value->size()));
        for (const Json &element : *value)
            list.append(read(element));
    }
    return list;
}

// `depth` is the number of levels above this comment, 0 for a top one. It must grow by one with
// each nested call, or the limit below would not take hold.
SocialFeedReply readReply(const Json &value, int depth)
{
    SocialFeedReply reply;
    if (!value.is_object())
        return reply;
    reply.replyId = cloudInteger(value, "replyId");
    reply.memberId = cloudInteger(value, "memberId");
    reply.memberName = cappedText(memberText(value, "memberName"));
    reply.memberProfileImage = memberText(value, "memberProfileImage");
    reply.contents = cappedText(memberText(value, "contents"), MaxDescriptionChars);
    reply.createdAt = memberText(value, "createdAt");
    reply.parentReplyId = optionalCloudInteger(value, "parentReplyId");
    reply.deleted = isTrueMember(value, "deleted");
    // With a limit of 32, a comment at depth 31 still reads its answers. Those, at depth 32, are
    // kept themselves but get an empty list of children.
    if (depth < SocialFeedReply::MaxReplyDepth) {
        reply.childFeedReplies = cloudList<SocialFeedReply>(value, "childFeedReplies",
            [depth](const Json &child) { return readReply(child, depth + 1); });
    }
    return reply;
}

// Takes objects and bare values side by side: [{"tag": "jazz"}, "live", {"tag": ""}] gives "jazz"
// and "live". Order and duplicates are kept.
QStringList feedTags(const Json &post)
{
    QStringList tags;
    const Json *value = member(post, "tags");
    if (!value || !value->is_array())
        return tags;
    for (const Json &element : *value) {
        const QString tag = cappedText(
            element.is_object() ? memberText(element, "tag") : lenientTextForm(element));
        if (!tag.isEmpty())
            tags.append(tag);
    }
    return tags;
}

// The last-page rule of member pages: the common flag rule, but of the numbers only 1 counts.
bool lastMemberPage(const Json *value)
{
    // Numbers are settled here and never reach the common rule: 1 and 1.0 are true, 2 is false.
    // Everything else, an absent value included, goes on to wordFlag().
    if (value && value->is_number())
        return value->get<double>() == 1;
    return wordFlag(value);
}

// The upper-casing comes before the comparison, so "public" gives "ALL" too. Other types pass
// through unchecked: "friends" gives "FRIENDS".
QString feedShareType(const Json &post)
{
    const QString type
        = presentMember(post, "shareType") ? memberText(post, "shareType").toUpper() : u"ALL"_s;
    return type == u"PUBLIC"_s ? u"ALL"_s : type;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

SocialFeedMember SocialFeedMember::fromJson(const Json &value)
{
    if (!value.is_object())
        return {};
    return {.id = cloudInteger(value, "id"),
        .name = cappedText(memberText(value, "name")),
        .image = firstNonBlankMemberText(value, {"image", "profileImage"})};
}

SocialFeedImage SocialFeedImage::fromJson(const Json &value)
{
    // Needs no object test of its own, since "url" is the only field and a value without it gives
    // the empty text.
    return {.url = memberText(value, "url")};
}

SocialFeedReply SocialFeedReply::fromJson(const Json &value)
{
    return readReply(value, 0);
}

// The children are compared through this same operator, level by level. Both ends of both lists
// are passed to std::equal, so lists of different lengths are unequal and neither is read past its
// end.
bool operator==(const SocialFeedReply &a, const SocialFeedReply &b)
{
    return a.replyId == b.replyId && a.memberId == b.memberId && a.memberName == b.memberName
        && a.memberProfileImage == b.memberProfileImage && a.contents == b.contents
        && a.createdAt == b.createdAt && a.parentReplyId == b.parentReplyId
        && a.deleted == b.deleted
        && std::equal(a.childFeedReplies.cbegin(), a.childFeedReplies.cend(),
            b.childFeedReplies.cbegin(), b.childFeedReplies.cend());
}

SocialFeedPost SocialFeedPost::fromJson(const Json &value)
{
    SocialFeedPost post;
    if (!value.is_object())
        return post;
    post.id = cloudInteger(value, "id");
    // The field named member hides the JSON helper of the same name here.
    const Json *author = orvia::member(value, "member");
    // A post without an author gets the default member, with id 0 and empty texts, through the
    // null value passed here.
    post.member = SocialFeedMember::fromJson(author ? *author : Json());
    post.title = cappedText(memberText(value, "title"));
    post.contents = cappedText(memberText(value, "contents"), MaxDescriptionChars);
    post.images = cloudList<SocialFeedImage>(value, "images", &SocialFeedImage::fromJson);
    post.mediaType = memberText(value, "mediaType");
    post.registDatetime = memberText(value, "registDatetime");
    post.thumbup = isTrueMember(value, "thumbup");
    post.thumbupCount = cloudCount(value, "thumbupCount");
    post.replyCount = cloudCount(value, "replyCount");
    post.tags = feedTags(value);
    post.targetId = optionalCloudInteger(value, "targetId");
    // Stays null without the key, so that no shared item can be told from an empty client key.
    if (presentMember(value, "targetClientKey"))
        post.targetClientKey = memberText(value, "targetClientKey");
    post.isOrvia = isTrueMember(value, "isOrvia");
    post.dataType = memberText(value, "dataType");
    post.replies = cloudList<SocialFeedReply>(value, "replies", &SocialFeedReply::fromJson);
    post.shareType = feedShareType(value);
    return post;
}

// The count is not derived from the flag. Liking a post with 4 likes takes a patch with both true
// and 5; with the flag alone the count would stay at 4.
SocialFeedPost SocialFeedPost::copyWith(const Patch &p) const
{
    SocialFeedPost next = *this;
    if (p.thumbup)
        next.thumbup = *p.thumbup;
    if (p.thumbupCount)
        next.thumbupCount = *p.thumbupCount;
    return next;
}

SocialFeedPageData SocialFeedPageData::fromJson(const Json &value)
{
    const Json reply = decodedTextReply(value);
    // The default record has `last` true, so an unreadable reply ends the paging. An object that
    // merely lacks "last" gives false instead, which reads as more pages to come.
    if (!reply.is_object())
        return {};
    return {.feeds = cloudList<SocialFeedPost>(reply, "feeds", &SocialFeedPost::fromJson),
        .last = isTrueMember(reply, "last"),
        .totalCount = narrowToInt(integerOrIntegerText(member(reply, "totalCount"))).value_or(0)};
}

SocialFeedReplyListData SocialFeedReplyListData::fromJson(const Json &value)
{
    const Json reply = decodedTextReply(value);
    // No object test is needed, because cloudList() finds no array in any other value and returns
    // an empty list.
    return {.feedReplies
        = cloudList<SocialFeedReply>(reply, "feedReplies", &SocialFeedReply::fromJson)};
}

// Differs from the feed page in two readings: "last" also accepts 1 and words, and a real
// "totalCount" is rounded, so 2.6 gives 3 where the feed gives 0.
FriendsPageData FriendsPageData::fromJson(const Json &value)
{
    const Json reply = decodedTextReply(value);
    if (!reply.is_object())
        return {};
    return {.members = cloudList<Member>(reply, "members", &Member::fromJson),
        .last = lastMemberPage(member(reply, "last")),
        .totalCount = cloudCount(reply, "totalCount")};
}

UserPickPageData UserPickPageData::fromJson(const Json &value)
{
    if (!value.is_object())
        return {};
    UserPickPageData page;
    if (const Json *picks = member(value, "userPicks"); picks && picks->is_array()) {
        // cloudList() does not fit here, as it adds an entry for every element while a group's
        // reader may return nothing. The page can therefore hold fewer groups than the cloud sent,
        // and its size says nothing about whether more follow.
        for (const Json &element : *picks) {
            if (std::optional<UserPickGroup> group = UserPickGroup::fromJson(element))
                page.userPicks.append(std::move(*group));
        }
    }
    page.last = isTrueMember(value, "last");
    page.page = cloudCount(value, "page");
    return page;
}

// An empty list stands both for a member without streamers and for an unreadable reply; the caller
// cannot tell them apart.
MemberDeviceListData MemberDeviceListData::fromJson(const Json &value)
{
    const Json reply = decodedTextReply(value);
    return {.memberDevices
        = cloudList<MemberDeviceItem>(reply, "memberDevices", &MemberDeviceItem::fromJson)};
}

// Follows the same path as the streamer list, with the same meaning of an empty result.
MemberRcListData MemberRcListData::fromJson(const Json &value)
{
    const Json reply = decodedTextReply(value);
    return {.rcDevices = cloudList<MemberRcItem>(reply, "rcDevices", &MemberRcItem::fromJson)};
}

} // namespace orvia
