/*
 * Pure rules for a post's page: card and picture sizes, time texts, what the member owns, and the
 * entries of the more menu. The functions keep no state and take the clock and the member id as
 * arguments, so the same input gives the same result. An unknown member is an empty optional
 * throughout and owns nothing.
 */
#include "orvia_one/features/home/bloc/social_feed_detail_rules.h"

#include "core/clock.h"
#include "orvia_one/app_state/util/time_text.h"
#include "orvia_one/features/home/bloc/social_feed_rules.h"

#include <QRegularExpression>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

constexpr qreal DetailWideFrom = 1130;
constexpr qreal DetailCardWidth = 553;
constexpr qreal DetailCarouselInset = 48;
constexpr qreal DetailCarouselMax = 450;
constexpr qsizetype DetailTimeTextCut = 10;

// The cloud's time as a moment: only a text that starts as a date does ("2024-05-01…"), so a
// time in another form ("2024.05.01 10:00") is shown as it is written.
std::optional<qint64> detailTimeMs(const QString &text)
{
    // Static, so the pattern is compiled once. It is anchored at the start only: leading spaces
    // and anything after the day are let through to the parser.
    static const QRegularExpression datePrefix(u"^\\s*\\d{4}-\\d{2}-\\d{2}"_s);
    if (!datePrefix.match(text).hasMatch())
        return std::nullopt;
    return socialFeedRegistTimeMs(text);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

SocialFeedDetailLayout socialFeedDetailLayout(qreal width)
{
    // A width of 1200 gives wide with 553, 800 gives stacked with 553, 400 gives stacked with 400,
    // and a negative width gives 0.
    const bool wide = width >= DetailWideFrom;
    return {.wide = wide,
        .cardWidth = wide || width >= DetailCardWidth ? DetailCardWidth : qMax<qreal>(0, width)};
}

qreal socialFeedDetailCarouselSize(qreal cardWidth)
{
    // A full card of 553 leaves 505 and is capped at 450; a card of 400 gives 352, and one of 30
    // gives 0 instead of a negative side.
    return std::clamp<qreal>(cardWidth - DetailCarouselInset, 0, DetailCarouselMax);
}

QString socialFeedPostTimeText(const QString &registDatetime, const Clock &clock)
{
    if (const std::optional<qint64> ms = detailTimeMs(registDatetime))
        return relativeTime(*ms, clock);
    return registDatetime.size() >= DetailTimeTextCut ? registDatetime.left(DetailTimeTextCut)
                                                      : registDatetime;
}

QString socialFeedReplyTimeText(const QString &createdAt, const Clock &clock)
{
    // Unlike a post's time, a text that is no date is not shown as written; it goes on as 0.
    return relativeTime(detailTimeMs(createdAt).value_or(0), clock);
}

std::optional<qint64> socialFeedMemberId(const std::optional<QString> &orviaId)
{
    if (!orviaId)
        return std::nullopt;
    bool number = false;
    // The whole trimmed text must be a number: " 42 " gives 42, "42a" gives none.
    const qint64 id = orviaId->trimmed().toLongLong(&number);
    return number ? std::optional<qint64>(id) : std::nullopt;
}

bool isOwnSocialFeedPost(const SocialFeedPost &post, std::optional<qint64> memberId)
{
    // An empty memberId compares unequal to any id, so nobody signed in means not the author.
    return post.member.id != 0 && memberId == post.member.id;
}

SocialFeedReplyActions socialFeedReplyActions(
    const SocialFeedReply &reply, std::optional<qint64> memberId)
{
    // The member's own deleted reply gives edit false and remove true.
    const bool own = memberId && *memberId == reply.memberId;
    return {.edit = own && !reply.deleted, .remove = own};
}

QList<SocialFeedMoreEntry> socialFeedMoreEntries(bool queueable, bool ownPost)
{
    using Action = SocialFeedMoreEntry::Action;
    // The order of the list is the order of the menu.
    QList<SocialFeedMoreEntry> entries;
    if (queueable) {
        entries = {{Action::enqueue, QueuePlayMode::lastAdd, u"assets/images/png/pu_ico1.png"_s,
                       u"more_queue_last"_s},
            {Action::enqueue, QueuePlayMode::replace, u"assets/images/png/pu_ico2.png"_s,
                u"more_queue_clean"_s},
            {Action::enqueue, QueuePlayMode::directAdd, u"assets/images/png/pu_ico17.png"_s,
                u"more_queue_direct"_s},
            {Action::enqueue, QueuePlayMode::nextAdd, u"assets/images/png/pu_ico4.png"_s,
                u"more_queue_next"_s}};
    }
    if (ownPost) {
        // The mode means nothing for edit and remove; lastAdd only fills the field.
        entries.append({Action::edit, QueuePlayMode::lastAdd, u"assets/images/png/pu_ico13.png"_s,
            u"feed_modify"_s});
        entries.append({Action::remove, QueuePlayMode::lastAdd, u"assets/images/png/pu_ico11.png"_s,
            u"feed_delete"_s});
    }
    return entries;
}

} // namespace orvia
