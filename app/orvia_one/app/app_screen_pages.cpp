/*
 * Collects the pages of the app's features into the one table the router takes its screens from.
 * Each holder that was handed over is asked for its own map, which is merged into the result in a
 * fixed order; a null holder is passed over. Nothing is kept between calls, so every call builds a
 * new table.
 */
#include "orvia_one/app/app_screen_pages.h"

#include "orvia_one/features/auth/bloc/auth_screens.h"
#include "orvia_one/features/cd/bloc/cd_screens.h"
#include "orvia_one/features/device_search/bloc/device_screens.h"
#include "orvia_one/features/device_settings/bloc/device_settings_screens.h"
#include "orvia_one/features/home/bloc/home_screens.h"
#include "orvia_one/features/intro/bloc/intro_screens.h"
#include "orvia_one/features/orvia_fm/bloc/orvia_fm_screens.h"
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_screens.h"
#include "orvia_one/features/radio/bloc/radio_screens.h"
#include "orvia_one/features/remote/bloc/remote_screens.h"
#include "orvia_one/features/web_view/web_view_screens.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QHash<QString, UrlRouter::ScreenPage> appScreenPages(const AppScreenHolders &holders)
{
    // Inserting a whole QHash replaces entries whose key is already there. If two holders named
    // the same screen, the one merged later would win, so the order of the blocks below counts as
    // soon as names overlap.
    QHash<QString, UrlRouter::ScreenPage> pages;
    if (holders.deviceScreens)
        pages.insert(holders.deviceScreens->screenPages());
    if (holders.introScreens)
        pages.insert(holders.introScreens->screenPages());
    if (holders.cdScreens)
        pages.insert(holders.cdScreens->screenPages());
    if (holders.radioScreens)
        pages.insert(holders.radioScreens->screenPages());
    if (holders.vuruzIridoScreens)
        pages.insert(holders.vuruzIridoScreens->screenPages());
    if (holders.webViewScreens)
        pages.insert(holders.webViewScreens->screenPages());
    if (holders.authScreens)
        pages.insert(holders.authScreens->screenPages());
    if (holders.deviceSettingsScreens)
        pages.insert(holders.deviceSettingsScreens->screenPages());
    if (holders.fmScreens)
        pages.insert(holders.fmScreens->screenPages());
    if (holders.remoteScreens)
        pages.insert(holders.remoteScreens->screenPages());
    if (holders.homeScreens)
        pages.insert(holders.homeScreens->screenPages());
    return pages;
}

} // namespace orvia
