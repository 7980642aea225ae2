#pragma once

#include "orvia_one/features/home/bloc/friend_manager_bloc.h"

#include <QList>
#include <QString>

namespace orvia {

// One button of a friend row, left to right, and the confirmation asked before its action
// (empty title: none).
struct FriendRowButton
{
    QString labelKey = {};
    FriendAction action = FriendAction::request;
    bool highlighted = false;
    QString confirmTitleKey = {};
    QString confirmMessageKey = {};

    friend bool operator==(const FriendRowButton &, const FriendRowButton &) = default;
};

// The buttons of a row of tab `mode` for a member of relation `status`: the friends delete
// (asked first), the received requests reject and accept, the sent ones cancel (asked first),
// the recommended members request, or cancel when the user already asked them.
[[nodiscard]] QList<FriendRowButton> friendRowButtons(FriendTabMode mode, FriendStatus status);

// The toast key of a successful action.
[[nodiscard]] QString friendActionToastKey(FriendAction action);

// The badge of the social feed tab: empty for no new post, the number below 10, else "+9".
[[nodiscard]] QString newTabBadgeText(int count);

// The labels of the home tabs shown: all four, or the two feed tabs when minimised.
[[nodiscard]] QStringList homeTabLabelKeys(bool minimizeHome);

} // namespace orvia
