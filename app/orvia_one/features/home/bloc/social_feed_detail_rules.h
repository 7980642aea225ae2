#pragma once

#include "models/queue_play_mode.h"
#include "services/records/cloud_page_records.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvia {

class Clock;

// How a post's page lays out its cards at a width: side by side from 1130, else stacked;
// each card 553 wide when the page is wide or has room for it, else the page's width.
struct SocialFeedDetailLayout
{
    bool wide = false;
    qreal cardWidth = 0;

    friend bool operator==(const SocialFeedDetailLayout &, const SocialFeedDetailLayout &)
        = default;
};

[[nodiscard]] SocialFeedDetailLayout socialFeedDetailLayout(qreal width);

// The side of the page's square picture pager for a card width: 48 less, kept within 0..450.
[[nodiscard]] qreal socialFeedDetailCarouselSize(qreal cardWidth);

// The post time as the page shows it: how long ago, when the cloud's time parses; else its
// first 10 characters ("2024.05.01 10:00" → "2024.05.01"), or the text as it is when shorter.
[[nodiscard]] QString socialFeedPostTimeText(const QString &registDatetime, const Clock &clock);
// A reply's time: how long ago, empty when the time does not parse.
[[nodiscard]] QString socialFeedReplyTimeText(const QString &createdAt, const Clock &clock);

// The signed-in member's id as a number: none when nobody is signed in or it is not a number.
[[nodiscard]] std::optional<qint64> socialFeedMemberId(const std::optional<QString> &orviaId);

// Whether the member wrote the post: never for a post whose author id is 0.
[[nodiscard]] bool isOwnSocialFeedPost(const SocialFeedPost &post, std::optional<qint64> memberId);

// What a reply offers besides answering it, which every reply offers: editing for the
// member's own reply that is not deleted, deleting for the member's own reply, deleted or not.
struct SocialFeedReplyActions
{
    bool edit = false;
    bool remove = false;

    friend bool operator==(const SocialFeedReplyActions &, const SocialFeedReplyActions &)
        = default;
};

[[nodiscard]] SocialFeedReplyActions socialFeedReplyActions(
    const SocialFeedReply &reply, std::optional<qint64> memberId);

// One entry of the post's more menu.
struct SocialFeedMoreEntry
{
    enum class Action { enqueue, edit, remove };

    Action action = Action::enqueue;
    QueuePlayMode mode = QueuePlayMode::lastAdd; // for enqueue
    QString iconAsset = {};
    QString labelKey = {};

    friend bool operator==(const SocialFeedMoreEntry &, const SocialFeedMoreEntry &) = default;
};

// The menu: the four queue modes when the shared item can be queued (an item with a provider),
// then edit and delete for the post's author; empty when neither applies.
[[nodiscard]] QList<SocialFeedMoreEntry> socialFeedMoreEntries(bool queueable, bool ownPost);

} // namespace orvia
