#pragma once

// What the member profile pages ask of the app around them: the signed-in member, the sign-out,
// the own profile's editor and the sign-in guard of the items they show. The composition root
// implements it.

#include "models/content_item.h"
#include "models/member.h"
#include "orvia_one/router/player_aware_go_router.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace orvia {

class UserProfileSupport
{
public:
    virtual ~UserProfileSupport() = default;

    // The signed-in member's id as decimal text, read once per page; none: nobody.
    [[nodiscard]] virtual std::optional<QString> signedInMemberId() const = 0;
    // The own profile's "logout" pill: the account signs out.
    virtual void logout() = 0;
    // The own profile's edit page, from the page of `context`, for `member`; answers true when
    // the profile was saved.
    virtual QCoro::Task<bool> openEditProfile(NavigationContext context, Member member) = 0;
    // Whether a shared item or playlist may open or play: its service's sign-in, asked for
    // where needed.
    virtual QCoro::Task<bool> allowItem(ContentItem item) = 0;

protected:
    UserProfileSupport() = default;
};

} // namespace orvia
