#pragma once

#include "models/content_item.h"
#include "models/member.h"
#include "services/records/cloud_page_records.h"

#include <QCoroTask>
#include <QList>
#include <QString>

namespace orvia {

class CloudMemberLists;
class SocialFeedUseCases;

// The items the posts share, in order, for the profile's feed section: each post's shared
// item with its raw "source" set by the shared-item source rule (a shared track keeps its
// service, "YOUTUBE" media becomes "ZIRUZIRUZ", an empty media type "ORVIA"; other items are
// "ORVIA" when the post is about the maker's content, else the post's media type). Posts that
// share nothing are left out.
[[nodiscard]] QList<ContentItem> profileFeedItems(const QList<SocialFeedPost> &posts);

// The friend button's label for the signed-in member's relation to the member shown.
[[nodiscard]] QString profileFriendActionLabelKey(FriendStatus status);

// The confirmation asked before the friend action of `status` (title and message keys): the
// removal of a friend and the cancel of a sent request ask, the others do not (empty).
struct ProfileFriendConfirm
{
    QString titleKey = {};
    QString messageKey = {};

    friend bool operator==(const ProfileFriendConfirm &, const ProfileFriendConfirm &) = default;
};
[[nodiscard]] ProfileFriendConfirm profileFriendConfirm(FriendStatus status);

// The grade icon of the own profile's member level (2 to 5 their own, any other the first).
[[nodiscard]] QString profileGradeIcon(int level);

// The most feed pages the feed's view-all list collects.
inline constexpr int ProfileFeedViewAllPages = 20;

// The whole feed list of member `memberId` behind the profile's feed view-all: pages of the
// home media-type filter (read once, at the start) by cursor, until a page is missing, empty
// or the last, and never more than ProfileFeedViewAllPages of them; their shared items as
// profileFeedItems() makes them. Both use cases must outlive the load.
[[nodiscard]] QCoro::Task<QList<ContentItem>> loadAllProfileFeedItems(
    CloudMemberLists *home, SocialFeedUseCases *feed, qint64 memberId);

} // namespace orvia
