#pragma once

// The home's part of the app object: the home page with its feed and friends pages, and the
// signed-in member's profile editor.

#include "orvia_one/app/orvia_one_lite_app_hooks.h"
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_channel_editor.h"
#include "orvia_one/router/url_router.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>

namespace orvia {

class CardHoverActions;
class ContentSectionServices;
class DesktopHelpWindow;
class DeviceAccountSyncStatus;
class EditProfileScreens;
class HomeScreens;
class OrviaAuthIdentity;
class UserProfileOpener;

// Makes and keeps the home screens' makers for the app object, which makes it empty at once
// (the library's support reads the home screens when it opens a member's posts) and calls its
// set-up once the sections and the hover actions exist. Everything it is handed outlives it.
class HomeBranch
{
public:
    // What the home screens read beside the app's scope; each may be null.
    struct Parts
    {
        OrviaAuthIdentity *identity = nullptr;
        // Opened by the home's help button; null: no help button.
        DesktopHelpWindow *helpWindow = nullptr;
        ServiceLoginGuard *loginGuard = nullptr;
        CardHoverActions *cardHoverActions = nullptr;
        UserProfileOpener *profiles = nullptr;
        DeviceAccountSyncStatus *accountSync = nullptr;
        ContentSectionServices *sections = nullptr;
        // The profile editor's pictures.
        VuruzIridoChannelEditorServices pictures;
        // Opens the classical-video service's tab.
        std::function<void()> openRerovove;
    };

    HomeBranch();
    ~HomeBranch();
    HomeBranch(const HomeBranch &) = delete;
    HomeBranch &operator=(const HomeBranch &) = delete;

    // The home page and its friends pages, over the member's friends and the user picks, and
    // the own profile's edit page, which the profile page opens.
    [[nodiscard]] QHash<QString, UrlRouter::ScreenPage> setUpHomeScreens(
        const AppScope &app, Parts parts);

    // Null before the set-up.
    [[nodiscard]] const std::unique_ptr<HomeScreens> &homeScreens() const { return m_homeScreens; }

private:
    std::unique_ptr<HomeScreens> m_homeScreens;
    // The signed-in member's profile editor (pushEditProfile); the home screens open it.
    std::unique_ptr<EditProfileScreens> m_editProfileScreens;
};

} // namespace orvia
