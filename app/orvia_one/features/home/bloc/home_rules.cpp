/*
 * Maps friend tabs, relations, actions and counts to the buttons and label keys the home page
 * shows. The functions are pure and return keys, not translated text, apart from the badge, which
 * is ready to display.
 */
#include "orvia_one/features/home/bloc/home_rules.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QList<FriendRowButton> friendRowButtons(FriendTabMode mode, FriendStatus status)
{
    const FriendRowButton cancel{.labelKey = u"orvia_user_cancel"_s,
        .action = FriendAction::cancel,
        .confirmTitleKey = u"orvia_user_cancel"_s,
        .confirmMessageKey = u"friend_cancel_confirm_message"_s};
    switch (mode) {
    case FriendTabMode::friendsList:
        return {{.labelKey = u"orvia_user_delete"_s,
            .action = FriendAction::remove,
            .confirmTitleKey = u"orvia_user_delete"_s,
            .confirmMessageKey = u"friend_delete_confirm_message"_s}};
    case FriendTabMode::receive:
        return {{.labelKey = u"orvia_user_reject"_s, .action = FriendAction::deny},
            {.labelKey = u"orvia_user_accept"_s,
                .action = FriendAction::approve,
                .highlighted = true}};
    case FriendTabMode::request:
        return {cancel};
    case FriendTabMode::recommend:
        break;
    }
    // Of the named modes, recommend alone gets here; the others returned above, whatever the
    // status.
    if (status == FriendStatus::friendRequested)
        return {cancel};
    return {{.labelKey = u"orvia_user_request"_s,
        .action = FriendAction::request,
        .highlighted = true}};
}

QString friendActionToastKey(FriendAction action)
{
    switch (action) {
    case FriendAction::request:
        return u"orvia_user_friend_request_msg"_s;
    case FriendAction::approve:
        return u"orvia_user_friend_accept_msg"_s;
    case FriendAction::deny:
        return u"orvia_user_friend_reject_msg"_s;
    case FriendAction::cancel:
        return u"orvia_user_friend_cancel_msg"_s;
    // Breaks to the return below, which also gives the function a value for an action outside the
    // enum.
    case FriendAction::remove:
        break;
    }
    return u"orvia_user_friend_delete_msg"_s;
}

QString newTabBadgeText(int count)
{
    if (count <= 0)
        return {};
    // 9 gives "9" and 10 already gives "+9"; zero and negative counts left above with an empty
    // string.
    return count < 10 ? QString::number(count) : u"+9"_s;
}

QStringList homeTabLabelKeys(bool minimizeHome)
{
    // Position is the tab index: the feeds stay 0 and 1 in both layouts, and selectTab() relies on
    // picks at 2 and friends at 3.
    QStringList keys{u"orvia_home_tab"_s, u"social_feed_tab"_s};
    if (!minimizeHome)
        keys << u"user_pick_tab"_s << u"friend_manage_tab"_s;
    return keys;
}

} // namespace orvia
