#pragma once

// What the library screens ask of the app around them: whom the library is of and how it is
// shown, and the pages outside the library its tiles open. The composition root implements
// both.

#include "models/orvia_user.h"
#include "orvia_one/router/player_aware_go_router.h"

#include <QString>

#include <optional>

namespace orvia {

// The signed-in member, whose library the tab shows, and the minimised-library setting.
class LibraryAccount
{
public:
    virtual ~LibraryAccount() = default;

    // The signed-in member, read anew on each change of the sign-in state; none: nobody.
    [[nodiscard]] virtual std::optional<OrviaUser> member() const = 0;
    // The minimised-library setting: only the sections, no folders and no header buttons.
    [[nodiscard]] virtual bool minimizeLibrary() const = 0;

protected:
    LibraryAccount() = default;
};

// The pages the library's tiles open outside the library's own.
class LibraryPages
{
public:
    virtual ~LibraryPages() = default;

    // Opens "/library/all" over the list `path` titled `title`.
    virtual void openViewAll(NavigationContext context, QString path, QString title) = 0;
    // Opens the member's own feed list; false when there is none to open (the tile then says
    // "remote_coming_soon").
    virtual bool openMemberFeed(NavigationContext context, qint64 memberId) = 0;

protected:
    LibraryPages() = default;
};

} // namespace orvia
