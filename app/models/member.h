#pragma once

#include "core/json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvia {

// The relation of a member to the signed-in user.
enum class FriendStatus {
    noRelationship,
    friend_, // "FRIEND"
    friendRequested, // the user sent a request
    friendReceived, // the member sent one
};

// "FRIEND", "FRIEND_REQUESTED" and "FRIEND_RECEIVED" as they are; any other text is no
// relationship.
[[nodiscard]] FriendStatus friendStatusFromText(const QString &text);

// A cloud member profile. Compared over all fields, in order. The default value is the empty
// member (id -1).
struct Member
{
    qint64 id = -1; // -1 when unknown
    QString name = {};
    QString email = {};
    QString comment = {};
    QString profileImage = {};
    int level = 0;
    QString levelName = {};
    QString shareType = {};
    FriendStatus friendStatus = FriendStatus::noRelationship;
    QStringList images = {}; // gallery image URLs

    // Never fails: a value that is not an object is the empty member. "id" and "level" are
    // integers or integer texts; the image is "profileImage", else "image" (first non-blank);
    // "friendStatus" must match its upper-case word exactly.
    [[nodiscard]] static Member fromJson(const Json &value);

    friend bool operator==(const Member &, const Member &) = default;
};

// The user-profile route's argument: the member to show and, when the caller has it, the
// profile as far as it is known.
struct UserProfileRouteArgs
{
    qint64 memberId = -1;
    std::optional<Member> seed = {};

    friend bool operator==(const UserProfileRouteArgs &, const UserProfileRouteArgs &) = default;
};

// A remote-control app registered to the member; the dates are texts as the cloud sends them.
struct MemberRcItem
{
    qint64 id = 0;
    QString deviceName = {};
    QString deviceType = {};
    QString registDatetime = {};
    QString lastUsedDatetime = {};

    // Not an object: id 0 and empty texts. The id is "rcDeviceId", with reals rounded.
    [[nodiscard]] static MemberRcItem fromJson(const Json &value);
};

// A streamer registered to the member.
struct MemberDeviceItem
{
    QString productName = {};
    QString orviaId = {}; // the device's id in the cloud

    [[nodiscard]] static MemberDeviceItem fromJson(const Json &value);
};

// One user-pick row of the cloud: a member and some of their playlists, kept whole.
struct UserPickGroup
{
    Member member = {};
    int playlistCount = 0;
    QList<Json> playlists = {};

    // Nothing for a value that is not an object or whose member has no id; such a group is
    // dropped. Only the objects of "playlists" are kept.
    [[nodiscard]] static std::optional<UserPickGroup> fromJson(const Json &value);
};

} // namespace orvia
