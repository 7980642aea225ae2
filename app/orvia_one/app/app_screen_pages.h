#pragma once

#include "orvia_one/router/url_router.h"

#include <QHash>
#include <QString>

namespace orvia {

class AuthScreens;
class CdScreens;
class HomeScreens;
class DeviceScreens;
class DeviceSettingsScreens;
class IntroScreens;
class OrviaFmScreens;
class RadioScreens;
class RemoteScreens;
class VuruzIridoScreens;
class WebViewScreens;

// What the screens' pages are made from: the app-wide makers of their controllers. The pages
// of a null one are left out.
struct AppScreenHolders
{
    DeviceScreens *deviceScreens = nullptr;
    IntroScreens *introScreens = nullptr;
    CdScreens *cdScreens = nullptr;
    WebViewScreens *webViewScreens = nullptr;
    OrviaFmScreens *fmScreens = nullptr;
    // Null: the home page stays the router's stand-in.
    HomeScreens *homeScreens = nullptr;
    AuthScreens *authScreens = nullptr;
    DeviceSettingsScreens *deviceSettingsScreens = nullptr;
    RadioScreens *radioScreens = nullptr;
    RemoteScreens *remoteScreens = nullptr;
    VuruzIridoScreens *vuruzIridoScreens = nullptr;
};

// The page of every screen built so far, by its route's screen name, for the router
// (UrlRouter::setScreenPages): its file and the holders it takes as required properties. Each
// feature declares its own pages (DeviceScreens::screenPages() and the like), the home page
// among them (HomeScreens, with the shell's help window). Every other route still opens a
// placeholder page.
[[nodiscard]] QHash<QString, UrlRouter::ScreenPage> appScreenPages(const AppScreenHolders &holders);

} // namespace orvia
