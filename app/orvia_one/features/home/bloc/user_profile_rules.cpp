/*
 * Turns profile data into what the page shows: feed posts into shared items, a relation into a
 * button label and a confirmation, a level into an icon path. These rules keep no state, so the
 * same input gives the same answer. loadAllProfileFeedItems() is the one that waits: it gathers
 * posts page by page and passes them through profileFeedItems() at the end.
 */
#include "orvia_one/features/home/bloc/user_profile_rules.h"

#include "orvia_one/features/home/bloc/shared_content.h"
#include "sources/content_repository.h"
#include "usecases/social_feed_use_cases.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QList<ContentItem> profileFeedItems(const QList<SocialFeedPost> &posts)
{
    QList<ContentItem> items;
    for (const SocialFeedPost &post : posts) {
        std::optional<ContentItem> item = sharedContentHeader(post);
        if (!item)
            continue;
        // A string key can only be set on an object, so raw data of another type is replaced by an
        // empty object first.
        Json raw = item->raw.is_object() ? item->raw : Json::object();
        raw["source"] = sharedContentSource(post);
        item->raw = std::move(raw);
        items.append(std::move(*item));
    }
    return items;
}

QString profileFriendActionLabelKey(FriendStatus status)
{
    switch (status) {
    case FriendStatus::noRelationship:
        break;
    case FriendStatus::friend_:
        return u"orvia_user_delete"_s;
    case FriendStatus::friendRequested:
        return u"orvia_user_cancel"_s;
    case FriendStatus::friendReceived:
        return u"orvia_user_accept"_s;
    }
    // Reached by noRelationship and by a value outside the enum.
    return u"orvia_user_request"_s;
}

ProfileFriendConfirm profileFriendConfirm(FriendStatus status)
{
    switch (status) {
    case FriendStatus::friend_:
        return {
            .titleKey = u"orvia_user_delete"_s, .messageKey = u"friend_delete_confirm_message"_s};
    case FriendStatus::friendRequested:
        return {
            .titleKey = u"orvia_user_cancel"_s, .messageKey = u"friend_cancel_confirm_message"_s};
    case FriendStatus::noRelationship:
    case FriendStatus::friendReceived:
        break;
    }
    // runFriendAction() takes the empty title key as "act without asking".
    return {};
}

QString profileGradeIcon(int level)
{
    // Level 5 gives grade05_ico.png; 0, 1 and 6 all give grade01_ico.png.
    const int grade = level >= 2 && level <= 5 ? level : 1;
    return u"assets/images/png/grade0%1_ico.png"_s.arg(grade);
}

QCoro::Task<QList<ContentItem>> loadAllProfileFeedItems(
    CloudMemberLists *home, SocialFeedUseCases *feed, qint64 memberId)
{
    if (!home || !feed)
        co_return QList<ContentItem>();
    const QString mediaTypes = home->currentMediaTypesFilter();
    QList<SocialFeedPost> posts;
    for (int page = 0; page < ProfileFeedViewAllPages; ++page) {
        // The cursor is the id of the last post gathered, whether or not it shares an item: after
        // a page ending in post 310 the next request carries 310.
        const std::optional<qint64> cursor
            = posts.isEmpty() ? std::nullopt : std::optional<qint64>(posts.last().id);
        std::optional<SocialFeedPageData> answer;
        try {
            QCoro::Task<std::optional<SocialFeedPageData>> request
                = feed->fetchMemberFeed(mediaTypes, memberId, cursor);
            answer = co_await std::move(request);
        } catch (const std::exception &) {
            // A failed request counts as a missing page, so the posts gathered before it are still
            // returned.
            answer.reset();
        }
        if (!answer || answer->feeds.isEmpty())
            break;
        posts.append(answer->feeds);
        if (answer->last)
            break;
    }
    co_return profileFeedItems(posts);
}

} // namespace orvia
