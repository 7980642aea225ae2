#pragma once

// The app's side of the library screens in the tests: the member and the setting as the test
// sets them, the lists opened recorded.

#include "orvia_one/features/library/bloc/library_screens_support.h"

#include <QStringList>

namespace orvia::test {

// Signed in as `user` while `signedIn`, the minimised-library setting `minimized`, each list
// opened recorded as "path title", and no member feed list to open.
class FakeLibrarySupport final : public LibraryAccount, public LibraryPages
{
public:
    explicit FakeLibrarySupport(OrviaUser member = {}) : user(std::move(member)) { }

    [[nodiscard]] std::optional<OrviaUser> member() const override
    {
        return signedIn ? std::optional(user) : std::nullopt;
    }
    [[nodiscard]] bool minimizeLibrary() const override { return minimized; }

    void openViewAll(NavigationContext, QString path, QString title) override
    {
        opened.append(path + u' ' + title);
    }
    bool openMemberFeed(NavigationContext, qint64) override { return false; }

    OrviaUser user;
    bool signedIn = true;
    bool minimized = false;
    QStringList opened;
};

} // namespace orvia::test
