/*
 * Builds the route tables of four shell branches, one function for each, out of small builder
 * helpers. An entry pairs a path and a branch with a Builder, which turns a RouteState into a
 * screen name and its arguments. Values known when the table is made are bound into the builder,
 * while the extra and the query come from the state. Some entries also carry the path of another
 * entry as an argument, so such a path has to be changed in both places.
 */
#include "orvia_one/router/device_branch_routes.h"

#include "orvia_one/router/folder_file_extensions.h"
#include "orvia_one/router/route_builders.h"
#include "orvia_one/router/route_extras.h"
#include "orvia_one/router/shell_branches.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

using namespace route_builders;

// Makes the pages below a branch root, which are of kind Branch. The roots call makeRoute
// themselves because they are of kind Standard.
RouteDefinition page(const QString &path, int branch, Builder build)
{
    return makeRoute(path, branch, PageKind::Branch, std::move(build));
}

// The media type and the extension list are fixed per route, and the location's extra supplies the
// "root" argument. Both fixed values have to describe the same medium, as nothing here checks
// "MUSIC" against the audio list.
Builder usbBrowser(const QString &mediaType, const QStringList &extensions)
{
    return screenWithExtra(u"FolderUsbBrowserScreen"_s, u"root"_s,
        {{u"mediaType"_s, mediaType}, {u"fileExtensions"_s, extensions}});
}

// Here the medium is a bool instead of the media type string that the USB browser takes, so false
// goes with the audio extensions and true with the video ones.
Builder smbBrowser(bool video, const QStringList &extensions)
{
    return screenWithExtra(u"SmbBrowserScreen"_s, u"share"_s,
        {{u"video"_s, video}, {u"fileExtensions"_s, extensions}});
}

// `shareLocation` is the path of a share browser route in the same branch. For example,
// "/music/folder/network" passes "/music/folder/network/smb", which has its own entry in the music
// table.
Builder smbDiscovery(const QString &shareLocation)
{
    return fixedScreen(u"SmbDiscoveryScreen"_s, {{u"shareLocation"_s, shareLocation}});
}

// A type-tested extra: anything but the named type gives the empty box.
Builder screenWithTypedExtra(QString screen, QString argument, QString typeName)
{
    // The strings are moved into the lambda because the builder runs after this function has
    // returned. Each run copies them out again, so one builder can serve many visits.
    return [screen = std::move(screen), argument = std::move(argument),
               typeName = std::move(typeName)](const RouteState &state) {
        // The type is tested by name before the extra is handed on, so the screen is not built
        // with a missing or foreign value as its argument.
        if (!route_extra::hasType(state.extra, typeName))
            return ScreenBuild{};
        return ScreenBuild{screen, {{argument, state.extra}}};
    };
}

Builder hwEqualizerPage()
{
    return [](const RouteState &state) {
        // Only the exact text "1" sets the flag: "dsp=1" gives true, while "dsp=true" gives false.
        return ScreenBuild{
            u"HwEqualizerScreen"_s, {{u"dsp"_s, state.queryValue(u"dsp"_s) == u"1"}}};
    };
}

// The medium is repeated in several forms here: the provider key, "MUSIC", the `video` flag as
// false, and the audio extensions. A route copied from the video table needs all of those it uses
// changed.
QList<RouteDefinition> musicRoutes()
{
    constexpr int B = ShellBranchIndex::Music;
    return {
        makeRoute(u"/music"_s, B, PageKind::Standard, fixedScreen(u"MusicBranchRoot"_s)),
        page(u"/music/content_detail"_s, B, contentDetailPage()),
        page(u"/music/detail"_s, B, detailPage(ProviderKey::Music)),
        page(u"/music/all"_s, B, viewAllList(ProviderKey::Music)),
        page(u"/music/genre_detail"_s, B, screenWithExtra(u"MusicGenreDetailScreen"_s, u"item"_s)),
        page(u"/music/folder/usb"_s, B, usbBrowser(u"MUSIC"_s, folderAudioExtensions())),
        page(u"/music/folder/network"_s, B, smbDiscovery(u"/music/folder/network/smb"_s)),
        page(u"/music/folder/network/smb"_s, B, smbBrowser(false, folderAudioExtensions())),
        page(
            u"/music/folder/dlna"_s, B, fixedScreen(u"DlnaBrowserScreen"_s, {{u"video"_s, false}})),
        page(u"/music/medialibrary/network"_s, B,
            fixedScreen(u"MediaLibraryNetworkScreen"_s, {{u"mediaType"_s, u"MUSIC"_s}})),
    };
}

// Follows the music table with the video values, but has no genre detail page. Its root passes
// `embedded` as false.
QList<RouteDefinition> videoRoutes()
{
    constexpr int B = ShellBranchIndex::Video;
    return {
        makeRoute(u"/video"_s, B, PageKind::Standard,
            fixedScreen(u"VideoTabsScreen"_s, {{u"embedded"_s, false}})),
        page(u"/video/content_detail"_s, B, contentDetailPage()),
        page(u"/video/detail"_s, B, detailPage(ProviderKey::Video)),
        page(u"/video/all"_s, B, viewAllList(ProviderKey::Video)),
        page(u"/video/folder/usb"_s, B, usbBrowser(u"VIDEO"_s, folderVideoExtensions())),
        page(u"/video/folder/network"_s, B, smbDiscovery(u"/video/folder/network/smb"_s)),
        page(u"/video/folder/network/smb"_s, B, smbBrowser(true, folderVideoExtensions())),
        page(u"/video/folder/dlna"_s, B, fixedScreen(u"DlnaBrowserScreen"_s, {{u"video"_s, true}})),
        page(u"/video/medialibrary/network"_s, B,
            fixedScreen(u"MediaLibraryNetworkScreen"_s, {{u"mediaType"_s, u"VIDEO"_s}})),
    };
}

QList<RouteDefinition> cdRoutes()
{
    constexpr int B = ShellBranchIndex::Cd;
    return {
        makeRoute(u"/cd"_s, B, PageKind::Standard, fixedScreen(u"CdRootScreen"_s)),
        page(u"/cd/content_detail"_s, B, contentDetailPage()),
    };
}

QList<RouteDefinition> settingRoutes()
{
    constexpr int B = ShellBranchIndex::Setting;
    // Shorthand for screens that take no arguments. `B` needs no capture, since it is a constant
    // whose value alone is used.
    const auto screen
        = [](const QString &path, const QString &name) { return page(path, B, fixedScreen(name)); };
    // This route is built ahead of the list because its page name is set after construction; the
    // list then takes a copy.
    RouteDefinition hwEqualizer = page(u"/setting/hw_equalizer"_s, B, hwEqualizerPage());
    // The hardware equaliser's leave guard finds the page by this name.
    hwEqualizer.pageName = u"/setting/hw_equalizer"_s;
    // The branch comes from `B` and not from the path, so "/dudovorade" belongs to this branch
    // without the "/setting" prefix. The media library's network page is also told where its
    // discover and share pages are, and both locations must match the two entries that follow it.
    return {
        makeRoute(u"/setting"_s, B, PageKind::Standard, fixedScreen(u"SettingsScreen"_s)),
        page(u"/setting/content_detail"_s, B, contentDetailPage()),
        screen(u"/dudovorade"_s, u"DudovOradeScreen"_s),
        screen(u"/setting/mydevice"_s, u"MyDeviceScreen"_s),
        screen(u"/setting/medialibrary"_s, u"SettingsMediaLibraryScreen"_s),
        page(u"/setting/medialibrary/network"_s, B,
            fixedScreen(u"MediaLibraryNetworkScreen"_s,
                {{u"mediaType"_s, u"MUSIC"_s},
                    {u"discoverLocation"_s, u"/setting/medialibrary/network/discover"_s},
                    {u"shareLocation"_s, u"/setting/medialibrary/network/smb"_s}})),
        page(u"/setting/medialibrary/network/discover"_s, B,
            smbDiscovery(u"/setting/medialibrary/network/smb"_s)),
        page(u"/setting/medialibrary/network/smb"_s, B, smbBrowser(false, folderAudioExtensions())),
        screen(u"/setting/search_history"_s, u"SearchHistoryOptionScreen"_s),
        screen(u"/setting/app_setting"_s, u"AppSettingScreen"_s),
        screen(u"/setting/app_info"_s, u"AppInfoScreen"_s),
        screen(u"/setting/video"_s, u"VideoSettingScreen"_s),
        screen(u"/setting/audio"_s, u"AudioSettingScreen"_s),
        screen(u"/setting/display"_s, u"DisplaySettingScreen"_s),
        screen(u"/setting/display/brightness"_s, u"BrightnessSettingScreen"_s),
        screen(u"/setting/display/menu_edit"_s, u"MenuEditScreen"_s),
        screen(u"/setting/streaming"_s, u"StreamingSettingScreen"_s),
        screen(u"/setting/streaming/spotify_link"_s, u"SpotifyLinkScreen"_s),
        screen(u"/setting/community"_s, u"CommunityScreen"_s),
        screen(u"/setting/event"_s, u"EventListScreen"_s),
        // Only the event list opens this page, always with an event; without one it is blank.
        page(u"/setting/event/detail"_s, B, screenWithExtra(u"EventDetailScreen"_s, u"event"_s)),
        screen(u"/setting/customer_support"_s, u"CustomerSupportScreen"_s),
        screen(u"/setting/equalizer"_s, u"EqualizerScreen"_s),
        screen(u"/setting/equalizer/detail"_s, u"EqualizerDetailScreen"_s),
        hwEqualizer,
        screen(u"/setting/source_volume"_s, u"SourceVolumeSettingScreen"_s),
        page(u"/setting/network_test"_s, B,
            fixedScreen(u"NetworkTestScreen"_s, {{u"showBackButton"_s, false}})),
        screen(u"/setting/inout"_s, u"InOutCommonScreen"_s),
        page(u"/setting/inout/input"_s, B,
            screenWithTypedExtra(u"InputSubSettingScreen"_s, u"args"_s, u"InputSubSettingArgs"_s)),
        page(u"/setting/inout/output"_s, B,
            screenWithTypedExtra(
                u"OutputSubSettingScreen"_s, u"args"_s, u"OutputSubSettingArgs"_s)),
    };
}

} // namespace ORVIA_UNIT
} // namespace

// The tables are built anew on each call and nothing is cached, so a caller owns its list and may
// change it. A new branch needs both a table function and a case here.
QList<RouteDefinition> deviceBranchRoutes(int index)
{
    using namespace ORVIA_UNIT;
    switch (index) {
    case ShellBranchIndex::Music:
        return musicRoutes();
    case ShellBranchIndex::Video:
        return videoRoutes();
    case ShellBranchIndex::Cd:
        return cdRoutes();
    case ShellBranchIndex::Setting:
        return settingRoutes();
    default:
        return {};
    }
}

} // namespace orvia
