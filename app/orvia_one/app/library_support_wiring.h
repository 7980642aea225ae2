#pragma once

// The app's side of the library screens: the member and the setting they read, and the pages
// outside the library they open.

#include "core/shell_layout_store.h"
#include "orvia_one/features/library/bloc/library_screens_support.h"

#include <QPointer>

#include <memory>

namespace orvia {

class AuthBloc;
class HomeScreens;

// Answers the library screens from the root's objects: the member from the account state
// holder (while it lives), the setting from the preferences, the lists through the router of
// the page that asks, and the member's feed list through the home screens as the app object
// holds them when a tile is tapped. Made once by the app object, before the library screens.
class AppLibrarySupport final : public LibraryAccount, public LibraryPages
{
public:
    struct Inputs
    {
        AuthBloc *auth = nullptr;
        OrviaPreferences &preferences;
        // The app object's home screens; must outlive this object.
        const std::unique_ptr<HomeScreens> &homeScreens;
    };

    explicit AppLibrarySupport(const Inputs &inputs);
    ~AppLibrarySupport() override;
    AppLibrarySupport(const AppLibrarySupport &) = delete;
    AppLibrarySupport &operator=(const AppLibrarySupport &) = delete;

    [[nodiscard]] std::optional<OrviaUser> member() const override;
    [[nodiscard]] bool minimizeLibrary() const override;

    void openViewAll(NavigationContext context, QString path, QString title) override;
    bool openMemberFeed(NavigationContext context, qint64 memberId) override;

private:
    QPointer<AuthBloc> m_auth;
    ShellLayoutStore m_layout;
    const std::unique_ptr<HomeScreens> &m_homeScreens;
};

} // namespace orvia
