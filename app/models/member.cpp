#include "models/member.h"

#include "core/lenient_json.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

FriendStatus friendStatusFromText(const QString &text)
{
    if (text == u"FRIEND"_s)
        return FriendStatus::friend_;
    if (text == u"FRIEND_REQUESTED"_s)
        return FriendStatus::friendRequested;
    if (text == u"FRIEND_RECEIVED"_s)
        return FriendStatus::friendReceived;
    return FriendStatus::noRelationship;
}

Member Member::fromJson(const Json &value)
{
    Member result;
    if (!value.is_object())
        return result;
    result.id = integerOrIntegerText(member(value, "id")).value_or(-1);
    result.name = memberText(value, "name");
    result.email = memberText(value, "email");
    result.comment = memberText(value, "comment");
    result.levelName = memberText(value, "levelName");
    result.shareType = memberText(value, "shareType");
    result.profileImage = firstNonBlankMemberText(value, {"profileImage", "image"});
    result.level = narrowToInt(integerOrIntegerText(member(value, "level"))).value_or(0);
    result.friendStatus = friendStatusFromText(memberText(value, "friendStatus"));
    if (const Json *images = member(value, "images"); images && images->is_array()) {
        for (const auto &image : *images)
            result.images.append(lenientTextForm(image));
    }
    return result;
}

MemberRcItem MemberRcItem::fromJson(const Json &value)
{
    MemberRcItem item;
    if (!value.is_object())
        return item;
    item.id = roundedInteger(member(value, "rcDeviceId")).value_or(0);
    item.deviceName = memberText(value, "deviceName");
    item.deviceType = memberText(value, "deviceType");
    item.registDatetime = memberText(value, "registDatetime");
    item.lastUsedDatetime = memberText(value, "lastUsedDatetime");
    return item;
}

MemberDeviceItem MemberDeviceItem::fromJson(const Json &value)
{
    return {
        .productName = memberText(value, "productName"), .orviaId = memberText(value, "orviaId")};
}

std::optional<UserPickGroup> UserPickGroup::fromJson(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    // The field named member hides the JSON helper of the same name here.
    const Json *memberValue = orvia::member(value, "member");
    UserPickGroup group;
    group.member = Member::fromJson(memberValue ? *memberValue : Json());
    if (group.member.id < 0)
        return std::nullopt;
    group.playlistCount
        = narrowToInt(roundedInteger(orvia::member(value, "playlistCount"))).value_or(0);
    if (const Json *playlists = orvia::member(value, "playlists");
        playlists && playlists->is_array()) {
        for (const auto &playlist : *playlists) {
            if (playlist.is_object())
                group.playlists.append(playlist);
        }
    }
    return group;
}

} // namespace orvia
